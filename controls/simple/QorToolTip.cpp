#include "QorToolTip.h"

#include "QorControl.h"
#include "QorModuleApi.h"
#include "QorWindowHandles.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace QorXp {

QObject *createQorToolTip(QWidget *parent)
{
    return new QorToolTip(parent);
}

QObject *createQorToolTips(QWidget *parent)
{
    return new QorToolTips(parent);
}

namespace {

constexpr OleColor kInfoText = 0x80000017;
constexpr OleColor kInfoBackground = 0x80000018;
constexpr int kMargin = 6;
constexpr int kStem = 12; // height of a balloon's stem
constexpr int kIconSize = 16;

// The tip window itself: a frameless top-level box, or a rounded balloon whose stem points
// up at the spot it was shown for. Text is shown as it stands (no mnemonic processing).
//
// A tip window attached to a widget watches that widget itself, so it goes on working when
// the object that made it has moved on to another window; it ends with the widget.
class QorBalloonWindow : public QWidget
{
public:
    explicit QorBalloonWindow(bool balloon, QWidget *tool = nullptr)
        : QWidget(tool, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
        , m_balloon(balloon)
    {
        setObjectName(QStringLiteral("QorToolTipWindow"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        m_back = toQColor(kInfoBackground);
        m_fore = toQColor(kInfoText);
        relayout();
    }

    void setText(const QString &text)
    {
        m_text = text;
        relayout();
    }
    void setTitle(qint32 icon, const QString &title)
    {
        m_icon = icon;
        m_title = title;
        relayout();
    }
    void setBackColour(const QColor &c)
    {
        m_back = c;
        update();
    }
    void setForeColour(const QColor &c)
    {
        m_fore = c;
        update();
    }
    QColor backColour() const { return m_back; }
    QColor foreColour() const { return m_fore; }
    QString text() const { return m_text; }
    QString title() const { return m_title; }
    qint32 icon() const { return m_icon; }
    bool isBalloon() const { return m_balloon; }

    // Shows the tip with its stem (or its top-left corner) at the global point; a centred tip
    // has the point in the middle of its top edge.
    void popUpAt(QPoint anchor, bool centred = false)
    {
        m_centred = centred;
        relayout();
        QPoint at = anchor - QPoint(centred ? width() / 2 : m_balloon ? stemLeft() + kStem / 2 : 0, 0);
        // Kept on the screen, as a tip near its edge would otherwise be cut.
        const QScreen *screen = QGuiApplication::screenAt(anchor);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect room = screen->availableGeometry();
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
            at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
        }
        move(at);
        show();
    }

    // The tip shows when the pointer rests over area of tool (its client area as it was when
    // the tip was attached; later size changes of the widget do not move it).
    void serve(QWidget *tool, QRect area, bool centredBelow)
    {
        m_tool = tool;
        m_area = area;
        m_centredBelow = centredBelow;
        // The tip shows whether or not the widget's window is active.
        tool->setAttribute(Qt::WA_AlwaysShowToolTips);
        tool->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_tool)
            return false;
        switch (event->type()) {
        case QEvent::ToolTip: {
            const auto *help = static_cast<QHelpEvent *>(event);
            if (!m_area.contains(help->pos())) {
                hide();
                return false;
            }
            const QPoint anchor = m_centredBelow ? m_tool->mapToGlobal(QPoint(m_area.left() + m_area.width() / 2, m_area.top() + m_area.height()))
                                                 : help->globalPos() + QPoint(0, 16);
            popUpAt(anchor, m_centredBelow);
            return true; // instead of the widget's own tip
        }
        case QEvent::MouseMove:
            if (isVisible() && !m_area.contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                hide();
            return false;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            hide();
            return false;
        default:
            return false;
        }
    }

private:
    int stemLeft() const { return m_centred ? width() / 2 - kStem / 2 : kMargin + kStem / 2; }
    QRect bodyRect() const { return QRect(0, m_balloon ? kStem : 0, width(), height() - (m_balloon ? kStem : 0)); }

    QPainterPath outline() const
    {
        QPainterPath path;
        const QRectF body = QRectF(bodyRect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (!m_balloon) {
            path.addRect(body);
            return path;
        }
        path.addRoundedRect(body, 8, 8);
        QPolygonF stem;
        const double left = stemLeft();
        stem << QPointF(left, body.top() + 1) << QPointF(left + kStem / 2.0, 0.5) << QPointF(left + kStem, body.top() + 1);
        QPainterPath stemPath;
        stemPath.addPolygon(stem);
        stemPath.closeSubpath();
        return path.united(stemPath);
    }

    QSize contentSize() const
    {
        const QFontMetrics fm(font());
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics bfm(bold);
        int w = 0, h = 0;
        if (!m_title.isEmpty() || m_icon != QorToolTip::QTI_None) {
            const int iconWidth = m_icon != QorToolTip::QTI_None ? kIconSize + 4 : 0;
            w = iconWidth + bfm.horizontalAdvance(m_title);
            h = std::max(bfm.height(), m_icon != QorToolTip::QTI_None ? kIconSize : 0) + 4;
        }
        const QRect textRect = fm.boundingRect(QRect(0, 0, 400, 10000), Qt::TextWordWrap, m_text);
        w = std::max(w, textRect.width());
        h += m_text.isEmpty() ? 0 : textRect.height();
        return QSize(std::max(w, 8), std::max(h, fm.height()));
    }

    void relayout()
    {
        const QSize c = contentSize();
        resize(c.width() + 2 * kMargin, c.height() + 2 * kMargin + (m_balloon ? kStem : 0));
        setMask(QRegion(outline().toFillPolygon().toPolygon(), Qt::WindingFill).united(QRegion(bodyRect().adjusted(2, 2, -2, -2))));
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(m_fore.darker(150), 1));
        p.setBrush(m_back);
        p.drawPath(outline());
        p.setRenderHint(QPainter::Antialiasing, false);
        const QRect body = bodyRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
        int y = body.top();
        p.setPen(m_fore);
        if (!m_title.isEmpty() || m_icon != QorToolTip::QTI_None) {
            int x = body.left();
            QFont bold = font();
            bold.setBold(true);
            const QFontMetrics bfm(bold);
            const int lineHeight = std::max(bfm.height(), m_icon != QorToolTip::QTI_None ? kIconSize : 0);
            if (m_icon != QorToolTip::QTI_None) {
                const QStyle::StandardPixmap sp = m_icon == QorToolTip::QTI_Error     ? QStyle::SP_MessageBoxCritical
                                                  : m_icon == QorToolTip::QTI_Warning ? QStyle::SP_MessageBoxWarning
                                                                                      : QStyle::SP_MessageBoxInformation;
                style()->standardIcon(sp).paint(&p, QRect(x, y + (lineHeight - kIconSize) / 2, kIconSize, kIconSize));
                x += kIconSize + 4;
            }
            p.setFont(bold);
            p.drawText(QRect(x, y, body.right() - x + 1, lineHeight), Qt::AlignVCenter | Qt::AlignLeft, m_title);
            p.setFont(font());
            y += lineHeight + 4;
        }
        p.drawText(QRect(body.left(), y, body.width(), body.bottom() - y + 1), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
    }

    bool m_balloon;
    bool m_centred = false;
    QPointer<QWidget> m_tool;
    QRect m_area;
    bool m_centredBelow = false;
    QString m_text, m_title;
    qint32 m_icon = 0;
    QColor m_back, m_fore;
};

bool isEditBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// Where the caret of an edit box is, as a global point just below it.
QPoint caretAnchor(QWidget *w)
{
    QRect caret;
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        // QLineEdit keeps its caret rectangle to itself; the text before the caret places it.
        const QFontMetrics fm(line->font());
        const int x = std::min(line->width() - 4, 4 + fm.horizontalAdvance(line->displayText().left(line->cursorPosition())));
        caret = QRect(x, 2, 1, line->height() - 4);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        caret = plain->cursorRect().translated(plain->viewport()->pos());
    } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
        caret = rich->cursorRect().translated(rich->viewport()->pos());
    }
    return w->mapToGlobal(QPoint(caret.center().x(), caret.bottom()));
}

} // namespace

struct QorToolTip::Private {
    QorLiveObject live;
    QString text;
    OleColor backColor = kInfoBackground;
    OleColor foreColor = kInfoText;
    qint32 tipHandle = 0;
    qint32 attachedHandle = 0;
    QPointer<QWidget> attached;
    QString title;
    qint32 icon = QTI_None;
    qint32 style = 0;
    qint32 flags = 0;
    QPointer<QorBalloonWindow> tip;
    QPointer<QorBalloonWindow> edit;
    QMetaObject::Connection attachedGone;

    void destroyTip()
    {
        delete tip.data();
        tip = nullptr;
    }
    // The object forgets its tip window. One that serves a widget goes on working over it and
    // ends with it; one that serves none could never show, and goes now.
    void letGoOfTip()
    {
        if (tip && !tip->parentWidget())
            destroyTip();
        tip = nullptr;
    }
    void destroyEditBalloon()
    {
        delete edit.data();
        edit = nullptr;
    }
};

QorToolTip::QorToolTip(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

QorToolTip::~QorToolTip()
{
    // The tip window outlives the object. Widgets may only go while the application is still
    // there; after it they went with it.
    if (QCoreApplication::instance()) {
        d->letGoOfTip();
        d->destroyEditBalloon();
    }
}

QorToolTip &QorToolTip::global()
{
    static QPointer<QorToolTip> instance;
    if (!instance)
        instance = new QorToolTip(QCoreApplication::instance());
    return *instance;
}

void QorToolTip::Remove()
{
    d->destroyTip();
}

qint32 QorToolTip::hwnd() const
{
    return d->tipHandle;
}

QString QorToolTip::ToolTipText() const
{
    return d->text;
}

void QorToolTip::letToolTipText(const QString &value)
{
    d->text = value;
    if (d->tip)
        d->tip->setText(value);
}

qint32 QorToolTip::Icon() const
{
    return d->icon;
}

void QorToolTip::letIcon(qint32 value)
{
    d->icon = value;
    if (d->tip)
        d->tip->setTitle(d->icon, d->title);
}

QString QorToolTip::Title() const
{
    return d->title;
}

void QorToolTip::letTitle(const QString &value)
{
    d->title = value;
    if (d->tip)
        d->tip->setTitle(d->icon, d->title);
}

OleColor QorToolTip::ForeColor() const
{
    return d->foreColor;
}

void QorToolTip::letForeColor(OleColor value)
{
    d->foreColor = value;
    if (d->tip)
        d->tip->setForeColour(toQColor(value));
}

OleColor QorToolTip::BackColor() const
{
    return d->backColor;
}

void QorToolTip::letBackColor(OleColor value)
{
    d->backColor = value;
    if (d->tip)
        d->tip->setBackColour(toQColor(value));
}

void QorToolTip::Attach(qint32 hwnd, const QString &toolTipText, const QVariant &title, qint32 icon, bool balloon, bool centered)
{
    QString titleText;
    if (title.isValid() && !title.isNull()) {
        if (title.typeId() == QMetaType::QObjectStar || !title.canConvert<QString>())
            throw QorError{13, "Type mismatch"};
        titleText = title.toString();
    }
    // A tip window an earlier Attach made stays, but this object now knows only the new one.
    d->letGoOfTip();
    if (d->attached)
        d->attached->removeEventFilter(this);
    QObject::disconnect(d->attachedGone);

    d->style = TTS_ALWAYSTIP | TTS_NOPREFIX | (balloon ? TTS_BALLOON : 0);
    d->flags = TTF_SUBCLASS | (centered ? TTF_CENTERTIP : 0);
    d->attachedHandle = hwnd;
    d->attached = widgetOfHandle(hwnd);
    // The widget owns its tip window, which ends with it.
    d->tip = new QorBalloonWindow(balloon, d->attached);
    d->tipHandle = windowHandle(d->tip);
    d->text = toolTipText;
    d->icon = icon;
    d->title = titleText;
    d->tip->setText(d->text);
    d->tip->setTitle(d->icon, d->title);
    if (d->attached) {
        d->tip->serve(d->attached, d->attached->rect(), centered);
        d->attached->installEventFilter(this);
        // A widget that goes takes its tips with it; the handles stay as numbers that name nothing.
        d->attachedGone = connect(d->attached, &QObject::destroyed, this, [this] { d->destroyEditBalloon(); });
    }
}

void QorToolTip::Show()
{
    QWidget *w = d->attached;
    if (!w || !isEditBox(w))
        return;
    d->destroyEditBalloon();
    d->edit = new QorBalloonWindow(true);
    d->edit->setTitle(d->icon, d->title);
    d->edit->setText(d->text);
    d->edit->popUpAt(caretAnchor(w));
}

QWidget *QorToolTip::tipWindow() const
{
    return d->tip;
}

QWidget *QorToolTip::editBalloon() const
{
    return d->edit;
}

qint32 QorToolTip::attachedWindow() const
{
    return d->attachedHandle;
}

QorToolTip::Look QorToolTip::tipLook() const
{
    if (!d->tip)
        return {};
    return {d->tip->title(), d->tip->text(), d->tip->icon(), fromQRgb(d->tip->backColour().rgb()), fromQRgb(d->tip->foreColour().rgb()),
            d->tip->isBalloon()};
}

qint32 QorToolTip::tipStyle() const
{
    return d->style;
}

qint32 QorToolTip::toolFlags() const
{
    return d->flags;
}

bool QorToolTip::eventFilter(QObject *watched, QEvent *event)
{
    // The tip windows watch their widgets themselves; the object only takes the edit box's
    // balloon away again.
    if (watched != d->attached)
        return false;
    switch (event->type()) {
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
    case QEvent::KeyPress:
    case QEvent::FocusOut:
        if (d->edit)
            d->destroyEditBalloon();
        return false;
    default:
        return false;
    }
}

struct QorToolTips::Private {
    QorLiveObject live;
    struct Entry {
        QString key;
        QPointer<QorToolTip> tip;
    };
    QList<Entry> tipList;

    qsizetype indexOf(const QVariant &keyOrPosition) const
    {
        if (keyOrPosition.typeId() == QMetaType::QString) {
            const QString key = keyOrPosition.toString();
            for (qsizetype i = 0; i < tipList.size(); ++i)
                if (!tipList[i].key.isEmpty() && tipList[i].key.compare(key, Qt::CaseInsensitive) == 0)
                    return i;
            throw QorError{5, "Invalid procedure call or argument"};
        }
        bool ok = false;
        const double position = keyOrPosition.toDouble(&ok);
        if (!ok)
            throw QorError{13, "Type mismatch"};
        const qint64 index = qint64(std::nearbyint(position)) - 1;
        if (index < 0 || index >= tipList.size())
            throw QorError{9, "Subscript out of range"};
        return qsizetype(index);
    }
};

QorToolTips::QorToolTips(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

QorToolTips::~QorToolTips() = default;

QorToolTips &QorToolTips::global()
{
    static QPointer<QorToolTips> instance;
    if (!instance)
        instance = new QorToolTips(QCoreApplication::instance());
    return *instance;
}

QorToolTip *QorToolTips::Add(const QString &key, qint32 hwnd, const QString &toolTipText, const QVariant &title, qint32 icon,
                             bool balloon, bool centered)
{
    if (!key.isEmpty()) {
        for (const Private::Entry &e : d->tipList)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                throw QorError{457, "This key is already associated with an element of this collection"};
    }
    auto *tip = new QorToolTip(this);
    d->tipList.append({key, tip});
    tip->Attach(hwnd, toolTipText, title, icon, balloon, centered);
    return tip;
}

QorToolTip *QorToolTips::Item(const QVariant &keyOrPosition) const
{
    return d->tipList[d->indexOf(keyOrPosition)].tip;
}

QVariant QorToolTips::Count() const
{
    return QVariant(qint32(d->tipList.size()));
}

QVariantList QorToolTips::NewEnum() const
{
    QVariantList all;
    for (const Private::Entry &e : d->tipList)
        all << QVariant::fromValue<QObject *>(e.tip.data());
    return all;
}

void QorToolTips::Remove(const QVariant &keyOrPosition)
{
    const qsizetype index = d->indexOf(keyOrPosition);
    QorToolTip *tip = d->tipList.takeAt(index).tip;
    if (!tip)
        return;
    // Out of the collection the tip goes on working, and ends with the widget it serves.
    if (QWidget *w = widgetOfHandle(tip->attachedWindow()))
        tip->setParent(w);
    else
        delete tip;
}

void QorToolTips::Clear()
{
    for (const Private::Entry &e : d->tipList)
        if (e.tip)
            e.tip->Remove();
}

} // namespace QorXp
