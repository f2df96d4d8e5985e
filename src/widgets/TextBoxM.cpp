/*
 * A line edit that lets through only characters that keep its text the beginning of a number, with
 * helpers that dress such a box as a result display. A typed character goes first to the KeyPress
 * listeners, who may change or discard it, then through the separator swap and admitsKey, and only
 * then into the text. The number type shapes the validator, but the decimals cap is checked in
 * admitsKey alone, so pasted text is not held to it.
 */
#include "widgets/TextBoxM.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cmath>

namespace Labrik {

TextBoxM::TextBoxM(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBoxM::Change);
    updateValidator();
}

void TextBoxM::setNumberType(int type)
{
    m_numberType = type;
    updateValidator();
}

void TextBoxM::updateValidator()
{
    // The shape of a number being typed: every prefix of a valid number passes, so
    // deleting a character never gets stuck; whether it reads as a number is the
    // reader's business.
    const QString sep = QRegularExpression::escape(locale().decimalPoint());
    const QString sign = m_numberType == 3 ? QStringLiteral("-?") : QString();
    // With a comma as separator, type 3 admits "-", "1," and "2e-" on the way to a number, but not
    // "1,2,3". Type 2 refuses the leading minus yet still takes one in the exponent.
    const QRegularExpression shape(QStringLiteral("^%1[0-9]*(%2[0-9]*)?([eE][-+]?[0-9]*)?$").arg(sign, sep));
    setValidator(new QRegularExpressionValidator(shape, this));
}

bool TextBoxM::admitsKey(QChar ch) const
{
    QString candidate = text();
    // Builds the text as it would stand after the key, with a selection replaced by the character,
    // and leaves the box itself untouched.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? selectedText().size() : 0;
    candidate.replace(start, length, ch);
    int pos = start + 1;
    if (validator() && validator()->validate(candidate, pos) == QValidator::Invalid)
        return false;
    if (ch.isDigit() && m_decimals > 0) {
        const QString sep = locale().decimalPoint();
        const int sepAt = candidate.indexOf(sep);
        if (sepAt >= 0 && start > sepAt) {
            int exponentAt = candidate.indexOf(QLatin1Char('e'), sepAt, Qt::CaseInsensitive);
            if (exponentAt < 0)
                exponentAt = candidate.size();
            // The cap counts only digits between separator and exponent. With a cap of 2, a 5
            // typed at the end of "1.23" makes three and is refused; typed before the separator or
            // after an "e" it is admitted.
            if (start < exponentAt && exponentAt - sepAt - sep.size() > m_decimals)
                return false;
        }
    }
    return true;
}

void TextBoxM::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Backspace, the arrows and control shortcuts carry no single printable character, so they
    // skip the filter and go to QLineEdit below.
    if (typed.size() == 1 && typed.at(0).isPrint()) {
        int keyAscii = typed.at(0).unicode();
        Q_EMIT KeyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
        // Either mark typed where a decimal separator belongs is the separator: where it is
        // a comma, the point key (the numeric keypad's too) would otherwise drop out of
        // "5.844" unseen and leave a number a thousand times too large.
        const QString decimalPoint = locale().decimalPoint();
        if ((keyAscii == '.' || keyAscii == ',') && decimalPoint.size() == 1 && QChar(keyAscii) != decimalPoint.at(0))
            keyAscii = decimalPoint.at(0).unicode();
        if (!isReadOnly() && !admitsKey(QChar(keyAscii))) {
            event->accept();
            return;
        }
        // The event still holds the character first typed, so a changed one has to be inserted
        // here, and the base class must not see the event.
        if (keyAscii != typed.at(0).unicode()) {
            insert(QString(QChar(keyAscii)));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextBoxM::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // The state is a sum of bits, 1 for Shift, 2 for Control and 4 for Alt, so Shift with Control
    // gives 3.
    const int shift = (event->modifiers() & Qt::ShiftModifier ? 1 : 0) | (event->modifiers() & Qt::ControlModifier ? 2 : 0)
        | (event->modifiers() & Qt::AltModifier ? 4 : 0);
    Q_EMIT KeyUp(event->key(), shift);
}

} // namespace Labrik

namespace Labrik {

namespace {

double relativeLuminance(const QColor &c)
{
    // Undoes the sRGB curve, since luminance is a weighted sum of linear light; the three weights
    // add up to 1.
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Lighter over darker, so the order of the arguments does not matter. Black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void setButtonFace(QLineEdit *box)
{
    constexpr double readable = 4.5;
    QPalette palette = box->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor face = palette.color(group, QPalette::Button);
        QColor text = palette.color(group, QPalette::WindowText);
        // A theme colour that reaches 4.5 is kept. Otherwise black or white will do on any face:
        // their two ratios multiply to 21, so the better one is at least 4.58.
        if (contrastRatio(text, face) < readable)
            text = contrastRatio(Qt::black, face) >= contrastRatio(Qt::white, face) ? QColor(Qt::black) : QColor(Qt::white);
        palette.setColor(group, QPalette::Base, face);
        palette.setColor(group, QPalette::Highlight, face);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::HighlightedText, text);
    }
    box->setPalette(palette);
}

TextBoxM *makeResultBox(QWidget *parent, const QString &name, const QRect &rect, bool buttonFace)
{
    auto *box = new TextBoxM(parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    // Locking stops typing but not setText, so the program can still write results into the box.
    box->setLocked(true);
    if (buttonFace)
        setButtonFace(box);
    return box;
}

} // namespace Labrik
