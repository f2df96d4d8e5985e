/*
 * Lays out the donation page: three text labels and two pictures that are drawn at run time to the
 * size of the labels showing them. A click on either picture ends in the same call, Image2_Click
 * going through Image1_Click, which runs the openDonationPage callback of the shared state. The
 * page itself holds no address.
 */
#include "pages/DonatePage.h"

#include "pages/LinkLabel.h"
#include "pages/PageShared.h"
#include "widgets/Twips.h"

#include <QPainter>
#include <QPixmap>

namespace Labrik {

namespace {
// A button-like picture that reads as a way to give: a rounded plate with its caption.
QPixmap donatePicture(const QSize &size, const QString &caption, const QColor &fill, const QFont &font)
{
    QPixmap picture(size);
    // A new QPixmap holds undefined pixels, so it is cleared before anything is painted;
    // transparent lets the page show through outside the rounded corners.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in from the edge on each side, so that the outline and its smoothed corners are
    // not cut off.
    const QRectF plate = QRectF(picture.rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(fill.darker(140), 1));
    p.setBrush(fill);
    p.drawRoundedRect(plate, 8, 8);
    QFont bold = font;
    bold.setBold(true);
    bold.setPointSizeF(font.pointSizeF() * 1.2);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(plate, Qt::AlignCenter, caption);
    return picture;
}

QLabel *textLabel(QWidget *frame, const char *name, const QString &text, const QRect &rect)
{
    auto *label = new QLabel(text, frame);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
} // namespace

DonatePage::DonatePage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    lbldon1 = textLabel(frame, "lbldon1", QStringLiteral("Support Labrik"), twipsRect(480, 360, 12000, 360));
    // Starting from the label's own font keeps the title in proportion to the text: 9 points
    // become 12.6.
    QFont title = lbldon1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lbldon1->setFont(title);

    lbldon2 = textLabel(frame, "lbldon2",
                        QStringLiteral("Labrik is free. A donation, however small, helps to keep its reference tables "
                                       "checked against their sources and to bring out new versions."),
                        twipsRect(480, 1080, 12000, 720));
    lbldon3 = textLabel(frame, "lbldon3",
                        QStringLiteral("A click on one of the pictures below opens the donation page of the Labrik web "
                                       "site in your browser. Payment is made there, through a secure online payment "
                                       "service; Labrik itself never asks for payment details."),
                        twipsRect(480, 1920, 12000, 720));

    const QColor fill(0x1f, 0x5f, 0xa8);
    Image1 = new QLabel(frame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(480, 2880, 2400, 720));
    // The picture is made to the label's current size, so the geometry has to be set before this
    // line.
    Image1->setPixmap(donatePicture(Image1->size(), QStringLiteral("Donate"), fill, Image1->font()));
    makeClickable(Image1, [this] { Image1_Click(); });

    Image2 = new QLabel(frame);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(twipsRect(3240, 2880, 3600, 720));
    Image2->setPixmap(donatePicture(Image2->size(), QStringLiteral("Make a donation"), fill.darker(115), Image2->font()));
    makeClickable(Image2, [this] { Image2_Click(); });
}

void DonatePage::Image1_Click()
{
    // While no callback is set, a click does nothing.
    if (shared().openDonationPage)
        shared().openDonationPage();
}

void DonatePage::Image2_Click()
{
    Image1_Click();
}

} // namespace Labrik
