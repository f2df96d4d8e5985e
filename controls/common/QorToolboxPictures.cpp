#include "QorTypeLibrary.h"

#include <QPainter>

// The toolbox pictures, 16 x 15, drawn pixel by pixel (no antialiasing, no fonts) so that
// every build makes the same images. Seven show their control in the library's look; the
// others share one generic picture of 16 colours.

namespace QorXp {

namespace {

constexpr QRgb kFace = 0xFFECE9D8; // the toolbox's own face: the picture's background
constexpr QRgb kBorder = 0xFF7F9DB9; // the XP look's field border
constexpr QRgb kBlue = 0xFF1F7AC5; // the progress bar's default colour
constexpr QRgb kDarkBlue = 0xFF003C74; // push button border
constexpr QRgb kGreen = 0xFF21A121; // check mark
constexpr QRgb kText = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

QImage blank()
{
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(kFace);
    return image;
}

void hline(QImage &img, int x0, int x1, int y, QRgb c)
{
    for (int x = x0; x <= x1; ++x)
        img.setPixel(x, y, c);
}

void vline(QImage &img, int x, int y0, int y1, QRgb c)
{
    for (int y = y0; y <= y1; ++y)
        img.setPixel(x, y, c);
}

void frameRect(QImage &img, int x0, int y0, int x1, int y1, QRgb c)
{
    hline(img, x0, x1, y0, c);
    hline(img, x0, x1, y1, c);
    vline(img, x0, y0, y1, c);
    vline(img, x1, y0, y1, c);
}

void fillRect(QImage &img, int x0, int y0, int x1, int y1, QRgb c)
{
    for (int y = y0; y <= y1; ++y)
        hline(img, x0, x1, y, c);
}

// Rows of a small picture: '#' the given colour, anything else left alone.
void stamp(QImage &img, int x0, int y0, std::initializer_list<const char *> rows, QRgb c)
{
    int y = y0;
    for (const char *row : rows) {
        for (int x = 0; row[x]; ++x)
            if (row[x] == '#')
                img.setPixel(x0 + x, y, c);
        ++y;
    }
}

QImage textBox()
{
    QImage img = blank();
    fillRect(img, 0, 3, 15, 11, kWhite);
    frameRect(img, 0, 3, 15, 11, kBorder);
    stamp(img, 2, 5, {"......#...", ".##...#...", "...#..###.", ".###..#..#", "#..#..#..#", ".###..###."}, kText); // "ab"
    vline(img, 13, 4, 11, kText); // the caret
    return img;
}

QImage progressBar()
{
    QImage img = blank();
    fillRect(img, 0, 4, 15, 10, kWhite);
    frameRect(img, 0, 4, 15, 10, kBorder);
    for (int x = 2; x <= 10; x += 3)
        fillRect(img, x, 6, x + 1, 8, kBlue);
    return img;
}

QImage optionButton()
{
    QImage img = blank();
    stamp(img, 2, 2, {"..#####..", ".#.....#.", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                      ".#.....#.", "..#####.."}, kBorder);
    stamp(img, 2, 2, {"", "..#####", ".#######", ".#######", ".#######", ".#######", ".#######", "..#####"}, kWhite);
    stamp(img, 4, 5, {".###.", "#####", "#####", "#####", ".###."}, kGreen);
    hline(img, 12, 14, 6, kText);
    hline(img, 12, 13, 8, kText);
    return img;
}

QImage label()
{
    QImage img = blank();
    stamp(img, 2, 2, {"...#...", "..#.#..", "..#.#..", ".#...#.", ".#####.", "#.....#", "#.....#", "#.....#"}, kText);
    stamp(img, 10, 3, {"#...", "#...", "###.", "#..#", "#..#", "###."}, kText);
    hline(img, 10, 14, 10, kBlue); // a link under a word
    return img;
}

QImage frame()
{
    QImage img = blank();
    stamp(img, 0, 2, {".##############.", "#..............#"}, kBorder);
    vline(img, 0, 3, 12, kBorder);
    vline(img, 15, 3, 12, kBorder);
    hline(img, 1, 14, 13, kBorder);
    img.setPixel(0, 13, kFace);
    img.setPixel(15, 13, kFace);
    img.setPixel(0, 2, kFace);
    img.setPixel(15, 2, kFace);
    hline(img, 2, 9, 2, kFace); // the gap the caption sits in
    hline(img, 3, 8, 2, kBlue); // the caption
    return img;
}

QImage pushButton()
{
    QImage img = blank();
    for (int y = 3; y <= 11; ++y) // a face that darkens towards the bottom
        hline(img, 1, 14, y, qRgb(255 - 3 * (y - 3), 255 - 3 * (y - 3), 250 - 4 * (y - 3)));
    hline(img, 1, 14, 2, kDarkBlue);
    hline(img, 1, 14, 12, kDarkBlue);
    vline(img, 0, 3, 11, kDarkBlue);
    vline(img, 15, 3, 11, kDarkBlue);
    hline(img, 5, 10, 7, kText);
    return img;
}

QImage checkBox()
{
    QImage img = blank();
    fillRect(img, 2, 2, 12, 12, kWhite);
    frameRect(img, 2, 2, 12, 12, kBorder);
    stamp(img, 4, 4, {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}, kGreen);
    return img;
}

// The 16-colour generic control: a raised panel holding a small form.
QImage generic()
{
    QImage img(16, 15, QImage::Format_RGB32);
    img.fill(Qt::lightGray);
    const QRgb white = QColor(Qt::white).rgb(), grey = QColor(Qt::darkGray).rgb(), black = QColor(Qt::black).rgb();
    const QRgb navy = QColor(Qt::darkBlue).rgb(), red = QColor(Qt::red).rgb(), yellow = QColor(Qt::yellow).rgb();
    hline(img, 1, 13, 1, white);
    vline(img, 1, 1, 12, white);
    hline(img, 1, 14, 13, black);
    vline(img, 14, 1, 13, black);
    hline(img, 2, 13, 12, grey);
    vline(img, 13, 2, 12, grey);
    fillRect(img, 3, 3, 11, 4, navy);
    stamp(img, 3, 6, {".#.", "###", ".#."}, red);
    fillRect(img, 7, 6, 11, 8, yellow);
    frameRect(img, 7, 6, 11, 8, black);
    hline(img, 3, 11, 10, grey);
    QList<QRgb> palette;
    for (const Qt::GlobalColor c : {Qt::black, Qt::darkRed, Qt::darkGreen, Qt::darkYellow, Qt::darkBlue, Qt::darkMagenta,
                                    Qt::darkCyan, Qt::lightGray, Qt::darkGray, Qt::red, Qt::green, Qt::yellow, Qt::blue,
                                    Qt::magenta, Qt::cyan, Qt::white})
        palette << QColor(c).rgb();
    return img.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

} // namespace

QImage toolboxPicture(int id)
{
    switch (id) {
    case 30000: return textBox();
    case 30002: return progressBar();
    case 30003: return optionButton();
    case 30005: return label();
    case 30006: return frame();
    case 30008: return pushButton();
    case 30009: return checkBox();
    case 30001: case 30004: case 30007: case 30010: case 30011: return generic();
    default: return QImage();
    }
}

} // namespace QorXp
