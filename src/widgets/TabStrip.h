#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;

namespace Labrik {

// A row of tabs that wraps into further rows when its captions do not fit its width,
// every caption whole and in sight. The row holding the selected tab is the one next
// to the panel below, so the other rows move as another row's tab is chosen. Keeps the
// calls of a tab bar the page uses: current index, tab rectangles, a signal for every
// click on a tab (also on the selected one) and one for every change of the selection.
class TabStrip : public QWidget
{
    Q_OBJECT

public:
    explicit TabStrip(QWidget *parent = nullptr);

    void addTab(const QString &text);
    int count() const { return int(m_texts.size()); }
    QString tabText(int index) const { return m_texts.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    // Where tab `index` is drawn now, in the strip's coordinates.
    QRect tabRect(int index) const;
    int tabAt(const QPoint &pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void tabBarClicked(int index);
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Layout {
        QList<QRect> rects; // by tab index
        QList<QList<int>> rows; // tab indexes, in the order drawn from top to bottom
    };
    QSize naturalTabSize(int index) const;
    int rowHeight() const;
    Layout layoutFor(int width) const;

    QStringList m_texts;
    int m_current = -1;
};

// A tab strip and the panel below its tabs. A click on the tab already selected runs the
// handler again, as does a change of tab made from the keyboard.
TabStrip *makeTabStrip(QWidget *parent, const QString &name, const QStringList &captions, QFrame *&body,
                       const std::function<void()> &handler);

// The tabs take the rows they need at the top of the strip's area; the panel the rest.
void placeTabStrip(TabStrip *bar, QFrame *body, const QRect &area);

} // namespace Labrik
