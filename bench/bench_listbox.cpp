// Times the list box with many items: adding them one call at a time (also with AutoSize on),
// adding them in one call, and scrolling through them with the Down key, Page Down and the
// down arrow. Each figure is printed for several list sizes, so that the cost per item shows
// whether the work grows linearly (a steady cost per item) or faster. The adds are timed up to
// the drawing they asked for (the image read back at the end). A column whose run took more
// than a minute is not measured for the larger sizes ("skipped").
//   QT_QPA_PLATFORM=offscreen bench_listbox [--runs N]
#include "QorListBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace QorXp;

namespace {

std::unique_ptr<QorListBox> shownList()
{
    auto box = std::make_unique<QorListBox>();
    box->resize(118, 127);
    box->InitProperties();
    box->letCaption(QStringLiteral("Items"));
    box->show();
    return box;
}

void key(QWidget *w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void click(QWidget *w, QPoint p)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

struct Figures {
    double addEach = 0, addEachAuto = 0, addOnce = 0, down = 0, pageDown = 0, arrow = 0;
};

constexpr double kSkipped = -1;

Figures measure(int n, bool withAutoSize)
{
    Figures f;
    QElapsedTimer t;
    if (withAutoSize) {
        auto box = shownList();
        box->letAutoSize(true);
        t.start();
        for (int i = 0; i < n; ++i)
            box->AddItem(QStringLiteral("Item number %1").arg(i));
        (void)box->image();
        f.addEachAuto = t.nsecsElapsed() / 1e6;
    } else {
        f.addEachAuto = kSkipped;
    }
    {
        auto box = shownList();
        t.start();
        for (int i = 0; i < n; ++i)
            box->AddItem(QStringLiteral("Item number %1").arg(i));
        (void)box->image();
        f.addEach = t.nsecsElapsed() / 1e6;

        qint16 first = 0;
        box->letListIndex(first);
        t.restart();
        for (int i = 1; i < n; ++i)
            key(box.get(), Qt::Key_Down);
        f.down = t.nsecsElapsed() / 1e6;
        if (box->ListIndex() != n - 1 || box->topRow() != n - box->rowsShown())
            std::fprintf(stderr, "Down did not reach the end (%d, %d)\n", int(box->ListIndex()), box->topRow());

        key(box.get(), Qt::Key_Home);
        t.restart();
        while (box->ListIndex() < n - 1)
            key(box.get(), Qt::Key_PageDown);
        f.pageDown = t.nsecsElapsed() / 1e6;

        key(box.get(), Qt::Key_Home);
        const QPoint arrow = box->downArrowRect().topLeft() + QPoint(3, 3);
        t.restart();
        while (box->topRow() < n - box->rowsShown())
            click(box.get(), arrow);
        f.arrow = t.nsecsElapsed() / 1e6;
    }
    {
        auto box = shownList();
        QVariantList all;
        all.reserve(n);
        for (int i = 0; i < n; ++i)
            all << QStringLiteral("Item number %1").arg(i);
        t.start();
        box->AddItem(all);
        (void)box->image();
        f.addOnce = t.nsecsElapsed() / 1e6;
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int runs = 3;
    const QStringList args = app.arguments();
    const int r = int(args.indexOf(QStringLiteral("--runs")));
    if (r >= 0 && r + 1 < args.size())
        runs = std::max(1, args.at(r + 1).toInt());

    std::printf("list box, 118 x 127 pixels, best of %d runs; ms in total (us per item)\n", runs);
    std::printf("%7s %20s %20s %20s %20s %20s %20s\n", "items", "AddItem each", "each, AutoSize", "AddItem all at once",
                "Down through all", "Page Down through", "down arrow through");
    bool autoSizeMeasured = true;
    for (int n : {1000, 2500, 5000, 10000}) {
        Figures best{1e300, 1e300, 1e300, 1e300, 1e300, 1e300};
        for (int run = 0; run < runs; ++run) {
            const Figures f = measure(n, autoSizeMeasured);
            best.addEach = std::min(best.addEach, f.addEach);
            best.addEachAuto = f.addEachAuto == kSkipped ? kSkipped : std::min(best.addEachAuto, f.addEachAuto);
            best.addOnce = std::min(best.addOnce, f.addOnce);
            best.down = std::min(best.down, f.down);
            best.pageDown = std::min(best.pageDown, f.pageDown);
            best.arrow = std::min(best.arrow, f.arrow);
        }
        if (best.addEachAuto > 60000)
            autoSizeMeasured = false;
        const auto cell = [n](double ms) {
            static char buf[6][40];
            static int k = 0;
            char *b = buf[k++ % 6];
            if (ms == kSkipped)
                std::snprintf(b, 40, "skipped");
            else
                std::snprintf(b, 40, "%9.1f (%6.2f)", ms, ms * 1000.0 / n);
            return b;
        };
        std::printf("%7d %20s %20s %20s %20s %20s %20s\n", n, cell(best.addEach), cell(best.addEachAuto), cell(best.addOnce),
                    cell(best.down), cell(best.pageDown), cell(best.arrow));
        std::fflush(stdout);
    }
    return 0;
}
