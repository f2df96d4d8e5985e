#pragma once

#include "widgets/ReferenceList.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>

#include <initializer_list>

class QTreeWidget;

namespace Labrik {

// The band above a reference list: a shaded strip whose labels are the column headings the
// user reads, each placed over its column.
class HeaderBand : public QFrame
{
public:
    static constexpr QRgb DefaultColour = 0xD8E4F8;

    HeaderBand(QWidget *parent, const QString &name, const QRect &rect, QRgb colour = DefaultColour);

    // A heading at `left` twips from the band's left edge; `name` for the design's named labels.
    QLabel *addLabel(const QString &text, int left, const QString &name = QString());
    const QList<QLabel *> &labels() const { return m_labels; }

    // Puts the labels over the columns of `list` as they are now (label k over column
    // `columns[k]`), for a list whose columns were widened to fit their values.
    void followColumns(const QTreeWidget *list, const QList<int> &columns);

    // Label k stands over column k of whichever of `lists` is in sight (the first while none
    // is), following its widths and sideways scrolling; a heading wider than its column is set
    // in smaller type rather than cut. Before any list, `designWidths` (pixels) place them.
    void followLists(const QList<QTreeWidget *> &lists);
    void setDesignWidths(const QList<int> &widths);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitLabel(QLabel *label, int left);
    void placeOverListInSight();

    QColor m_colour;
    QList<QLabel *> m_labels;
    QList<int> m_designWidths;
    QList<QPointer<QTreeWidget>> m_lists;
};

// A band whose headings stand side by side at the widths of `captions` (twips).
HeaderBand *makeHeaderBand(QWidget *parent, const QString &name, const QRect &rect,
                           std::initializer_list<ListColumn> captions, bool visible);

// Sets the columns of the lists under `band` (heading k over column k) so that every heading
// and every value shows whole: a column narrower than its heading or widest value grows. Where
// that is wider than the list, the room comes from columns wider than they need, then the
// `texts` columns share what the others leave so that as many of their texts as can show whole
// (cut texts show whole in their tool tips); numbers keep theirs, and what still does not fit
// scrolls sideways. The headings follow the columns and
// their scrolling. Only the first `headings` labels head a column of their own (all when
// negative); the others, such as one heading over several columns, keep their place.
void fitColumnsUnderBand(const QList<QTreeWidget *> &lists, HeaderBand *band, const QList<int> &texts = {0},
                         int headings = -1);

// As fitColumnsUnderBand, but for lists shown one at a time under the band: each fits its own
// values, so a short name in one list does not lose its room to a long one in another; the
// band follows the list on show (call followShownList when another comes up).
void fitEachListUnderBand(const QList<QTreeWidget *> &lists, HeaderBand *band, const QList<int> &texts = {0});
void followShownList(const QList<QTreeWidget *> &lists, HeaderBand *band);

} // namespace Labrik
