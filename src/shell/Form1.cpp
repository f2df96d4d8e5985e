#include "shell/Form1.h"
#include "shell/MainWindowProcedures.h"

#include "data/TableLoader.h"
#include "pages/FindBar.h"
#include "pages/Page.h"
#include "pages/PageRegistry.h"
#include "pages/PageShared.h"
#include "shell/CommandBars.h"
#include "shell/AboutBox.h"
#include "shell/Formoptions.h"
#include "shell/Main.h"
#include "shell/SaveHtmlDialogs.h"
#include "shell/SavePageAsHtml.h"
#include "shell/Options.h"
#include "shell/UpdateCheck.h"
#include "shell/WebLinks.h"
#include "widgets/Twips.h"

#include <QCloseEvent>

#include <algorithm>
#include <typeinfo>
#include <QGuiApplication>
#include <QScreen>

namespace Labrik {

struct Form1::PageCall {
    const std::type_info *only;
    int table;
    std::function<void(Page &)> call;

    // A call for one class reaches that class's page; one for every page, the pages that take it.
    bool takenBy(const std::type_info &type, bool (*takesCall)(int)) const
    {
        return only ? *only == type : takesCall(table);
    }
};

namespace {
// Every page frame's place in the window design.
QRect pageFrameDesign()
{
    return twipsRect(120, 1260, 13335, 8175);
}

// A page frame builds its page as it is first shown, whichever way it is shown: the pages are
// built when first needed, not all at start.
class PageFrame : public QWidget
{
public:
    PageFrame(QWidget *parent, std::function<void(QWidget *)> showing)
        : QWidget(parent)
        , m_showing(std::move(showing))
    {
    }

    void setVisible(bool visible) override
    {
        // Before the frame is visible, so that the page's controls are shown with it.
        if (visible && m_showing)
            m_showing(this);
        QWidget::setVisible(visible);
    }

private:
    std::function<void(QWidget *)> m_showing;
};
} // namespace

Form1::Form1(QWidget *parent, PageBuild build)
    : QMainWindow(parent)
    , commandBars(std::make_unique<CommandBars>())
    , findBar(std::make_unique<FindBar>())
    , shared(std::make_unique<PageShared>())
    , sql(std::make_unique<SelectTexts>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Labrik"));
    // Single fixed border with a minimise box and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(13665), twips(9975));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    pageArea = new QWidget(this);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    setCentralWidget(pageArea);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false); // the window cannot be resized
    statusPanel1 = new QLabel(StatusBar1);
    statusPanel1->setObjectName(QStringLiteral("StatusBar1.Panel1"));
    StatusBar1->addWidget(statusPanel1, 1);
    setStatusBar(StatusBar1);

    createPageFrames();
    pageArea->installEventFilter(this);
    findBar->create(StatusBar1, *shared);

    commandBars->create(*this);
    commandBars->targets.closeAllWindows = [] { CloseAllWindows(); };
    commandBars->targets.saveAsHtml = savePageAsHtmlTarget(*this, makeSaveHtmlCommand(this));
    commandBars->targets.showAbout = [this] { ShowAbout(this); };
    commandBars->targets.checkForUpdates = [this] { CheckForUpdates(this); };
    commandBars->targets.showOptions = [this] { LoadFormoptions(*this)->show(); };
    shared->window = this;
    shared->findBar = findBar.get();
    static_assert(PageShared::OptHelpTips == OptHelpTips && PageShared::OptIrFrequency == OptIrFrequency
                  && PageShared::OptElementPhoto == OptElementPhoto
                  && PageShared::OptZoomElementPicture == OptZoomElementPicture,
                  "the pages read the options at the places the options file holds them");
    shared->option = [](int index) { return optionNumber(index); };
    shared->appFolder = [] { return currentAppFolder(); };
    shared->openReferenceLink = [](int labelIndex) { OpenReferenceLink(labelIndex); };
    shared->openDonationPage = [] { OpenDonationPage(); };
    shared->applyHelpTips = [this](bool on) { SetHelpTips(*this, on); };
    const PageFrames frames{frmsolv, frmsolution, Frametable, frmbioch, frmana,   Frame2,
                            frmrea,  frmpolym,    frmelec,    frmbiblio, frmdon, frmrech};
    m_pending = pageBuilders(frames, *shared);
    sql->setAll();
    if (build == PageBuild::AtOnce)
        while (buildNextPage()) {
        }
}

bool Form1::buildNextPage() const
{
    if (m_pending.empty())
        return false;
    const PageBuilder next = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    m_pages.push_back(next.build());
    m_takesCall.push_back(next.takesCall);
    m_taken.push_back(0);
    deliver(m_pages.size() - 1);
    dropTakenCalls();
    return !m_pending.empty();
}

const std::vector<std::unique_ptr<Page>> &Form1::pages() const
{
    while (buildNextPage()) {
    }
    return m_pages;
}

Page *Form1::firstPage(const std::function<bool(const Page &)> &matches) const
{
    for (size_t i = 0;; ++i) {
        if (i == m_pages.size()) {
            if (m_pending.empty())
                return nullptr;
            buildNextPage();
        }
        if (matches(*m_pages[i]))
            return m_pages[i].get();
    }
}

void Form1::forEachPage(const std::function<void(Page &)> &call)
{
    ask(nullptr, 0, call);
}

void Form1::forEachPageTaking(int table, const std::function<void(Page &)> &call)
{
    ask(nullptr, table, call);
}

void Form1::ask(const std::type_info *only, int table, std::function<void(Page &)> call)
{
    m_calls.emplace(m_nextCall++, PageCall{only, table, std::move(call)});
    if (m_holding)
        return;
    deliverToAll();
}

void Form1::deliver(size_t index) const
{
    Page &page = *m_pages[index];
    // A call may ask for a page not built yet or ask calls of its own: the calls stay in place
    // as more are asked (a map does not move its elements as it grows), and none is dropped
    // while one runs.
    ++m_delivering;
    for (auto c = m_calls.lower_bound(m_taken[index]); c != m_calls.end(); c = m_calls.lower_bound(m_taken[index])) {
        m_taken[index] = c->first + 1;
        if (c->second.takenBy(typeid(page), m_takesCall[index]))
            c->second.call(page);
    }
    --m_delivering;
}

void Form1::deliverToAll()
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        deliver(i);
    dropTakenCalls();
}

void Form1::dropTakenCalls() const
{
    // Neither while held nor while one runs; else every built page has taken every call, and a
    // call stays only for a page not built yet that will take it.
    if (m_holding || m_delivering > 0)
        return;
    for (auto c = m_calls.begin(); c != m_calls.end();) {
        const bool kept = std::any_of(m_pending.begin(), m_pending.end(), [&c](const PageBuilder &b) {
            return c->second.takenBy(*b.type, b.takesCall);
        });
        c = kept ? std::next(c) : m_calls.erase(c);
    }
}

void Form1::holdPageCalls()
{
    m_holding = true;
}

void Form1::releasePageCalls()
{
    m_holding = false;
    deliverToAll();
}

Page *Form1::pageOn(const QWidget *frame) const
{
    if (!frame)
        return nullptr;
    return firstPage([frame](const Page &p) { return p.frame() == frame; });
}

Form1::~Form1() = default;

void Form1::createPageFrames()
{
    const auto make = [this](const char *name) {
        auto *w = new PageFrame(pageArea, [this](QWidget *frame) { pageOn(frame); });
        w->setObjectName(QLatin1String(name));
        w->setGeometry(pageFrameDesign());
        w->hide();
        return w;
    };
    frmdon = make("frmdon");
    frmsolution = make("frmsolution");
    frmsolv = make("frmsolv");
    Frametable = make("Frametable");
    frmrea = make("frmrea");
    frmana = make("frmana");
    frmbiblio = make("frmbiblio");
    frmpolym = make("frmpolym");
    frmelec = make("frmelec");
    Frame2 = make("Frame2");
    frmbioch = make("frmbioch");
    frmrech = make("frmrech");
}

// The frames sit at a fixed place of the window (120, 1260 twips); the command
// bars above the client area take part of that offset, whatever their look.
void Form1::layoutPageFrames()
{
    const int areaTop = pageArea->mapTo(this, QPoint(0, 0)).y();
    const QRect design = pageFrameDesign();
    const QRect placed(design.left(), std::max(0, design.top() - areaTop), design.width(), design.height());
    for (QWidget *frame : pageFrames())
        frame->setGeometry(placed);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pageArea && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        layoutPageFrames();
    return QMainWindow::eventFilter(watched, event);
}

QList<QWidget *> Form1::pageFrames() const
{
    return {frmdon, frmsolution, frmsolv, Frametable, frmrea, frmana, frmbiblio, frmpolym, frmelec, Frame2, frmbioch, frmrech};
}

void Form1::Form1_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(Cancel)
    Q_UNUSED(UnloadMode)
    CloseAllWindows();
}

void Form1::closeEvent(QCloseEvent *event)
{
    int cancel = 0;
    Form1_QueryUnload(cancel, 0);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

} // namespace Labrik
