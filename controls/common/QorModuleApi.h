#pragma once

#include "QorXpGlobal.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <type_traits>

namespace QorXp {

// The colour, drawing and registration routines every control shares.

// A plain colour for an OLE colour; system colours come from a fixed table so that
// drawings do not depend on the desktop style.
QORXP_EXPORT quint32 TranslateColor(OleColor colour);
QORXP_EXPORT void SplitRGB(OleColor colour, qint32 &red, qint32 &green, qint32 &blue);
// mode 0 adds amount, 1 lightens towards white by amount, 2 scales by amount.
QORXP_EXPORT quint32 ShadeColor(OleColor colour, double amount, int mode);

// The system colour table behind TranslateColor (indices 0..30; others give 0).
QORXP_EXPORT quint32 systemColor(int index);
// The translated colour as a Qt colour.
QORXP_EXPORT QColor toQColor(OleColor colour);
QORXP_EXPORT QRgb toQRgb(OleColor colour);
// A Qt pixel back as a plain OLE colour.
QORXP_EXPORT quint32 fromQRgb(QRgb rgb);

// Copies a rectangle of source to (x, y) of dest, leaving dest unchanged where the source
// pixel equals key (a plain colour) exactly.
QORXP_EXPORT void TransparentBlit(QImage &dest, int x, int y, int width, int height, const QImage &source,
                                  int sourceX, int sourceY, quint32 key);

// Pictures come in two kinds: bitmaps (any image), which controls may mask and blend, and
// icons, which keep their own transparency and are drawn as they are. The kind travels with
// the image, through property bags and saved designs too.
QORXP_EXPORT QImage iconPicture(const QImage &image);
// An icon at its first size (32 x 32 when it names none).
QORXP_EXPORT QImage iconPicture(const QIcon &icon);
QORXP_EXPORT bool isIconPicture(const QImage &picture);

// Fills the rectangle from x1 to x2 - 1 and y1 to y2 - 1 with a horizontal gradient between
// two vertex colours given as 16-bit channels (red, green, blue; 0x0000..0xFF00 as
// VertexChannel makes them): each pixel takes the high byte of the interpolated channel.
QORXP_EXPORT void GradientFillH(QImage &image, int x1, int y1, int x2, int y2, const qint16 left[3], const qint16 right[3]);

// Where DrawArc sends its polyline.
class QORXP_EXPORT QorPen
{
public:
    virtual ~QorPen();
    virtual void lineTo(QPoint point) = 0;
};

QORXP_EXPORT void DrawArc(QorPen &pen, int cx, int cy, int radius, float startAngle, float sweepAngle);

// With equal arguments both return b.
template<typename A, typename B>
std::common_type_t<A, B> MaxOf(A a, B b)
{
    if (a > b)
        return a;
    return b;
}
template<typename A, typename B>
std::common_type_t<A, B> MinOf(A a, B b)
{
    if (a < b)
        return a;
    return b;
}

// 0..65535 onto the 16-bit signed range; anything outside -32768..65535 throws overflow.
QORXP_EXPORT qint16 UnsignedToInteger(qint32 value);
// A gradient vertex channel: the colour channel clamped to 0..255 first, then scaled to 16 bits.
QORXP_EXPORT qint16 VertexChannel(qint64 channel);

QORXP_EXPORT bool IsOldWindows();
// Test seam for the version query behind IsOldWindows; the query returns an empty
// string when it fails. The cached version is cleared when the query is replaced.
QORXP_EXPORT void setWindowsVersionQuery(std::function<QString()> query);
QORXP_EXPORT QString WindowsVersion();

// Runs the (un)registration entry point of another library file. Only absolute paths are
// accepted; the entry point runs on a worker that is waited for in 200 ms steps, never
// longer than registerServerTimeout(). Returns whether the entry point ran to its end.
QORXP_EXPORT bool RegisterServer(const QString &path, qint16 unregister);
QORXP_EXPORT void setRegisterServerTimeout(int milliseconds);
QORXP_EXPORT int registerServerTimeout();
// Entry points left running after their wait whose library is not freed yet.
QORXP_EXPORT int pendingRegistrations();

// Folder of the library file itself: where the subclassing component is looked for.
QORXP_EXPORT QString libraryFolder();
QORXP_EXPORT QString libraryFilePath();

// Where the library reports what a Windows control would have shown in a message box.
QORXP_EXPORT void setMessageSink(std::function<void(const QString &)> sink);
QORXP_EXPORT void reportMessage(const QString &text);

} // namespace QorXp
