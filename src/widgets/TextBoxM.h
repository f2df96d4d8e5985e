#pragma once

#include <QLineEdit>

namespace Labrik {

// The masked number box of the calculators and the converter.
// Number type 2 admits a number without sign, type 3 a signed one; both take the
// user's decimal separator and an exponent. The decimals property caps the digits
// that can be typed after the separator (below 1: no cap, so an options file without
// a value still lets the user type decimals). Texts set by the program are taken as
// they are; only the maximum length applies to them.
// The number format is kept as the window design sets it ("0", "0,000E+00") but does not
// reshape what the box shows: the calculators and the converter write results as the
// general 15-digit text, and the box shows exactly that text (a value typed as 1.50 and
// copied across stays 1.50; 1 atm in torr shows 760, not 7,600E+02).
class TextBoxM : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(qint16 decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(int numberType READ numberType WRITE setNumberType)
    Q_PROPERTY(bool locked READ isLocked WRITE setLocked)
    Q_PROPERTY(bool allowEmpty READ allowEmpty WRITE setAllowEmpty)
    Q_PROPERTY(QString numberFormat READ numberFormat WRITE setNumberFormat)

public:
    explicit TextBoxM(QWidget *parent = nullptr);

    qint16 decimals() const { return m_decimals; }
    void setDecimals(qint16 decimals) { m_decimals = decimals; }
    int numberType() const { return m_numberType; }
    void setNumberType(int type);
    bool isLocked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    bool allowEmpty() const { return m_allowEmpty; }
    void setAllowEmpty(bool allow) { m_allowEmpty = allow; }
    QString numberFormat() const { return m_numberFormat; }
    void setNumberFormat(const QString &format) { m_numberFormat = format; }

    // Whether typing `ch` at the cursor keeps the text a number in the making
    // (digits, one separator, one exponent, the sign where the type admits it, the
    // decimals cap). The key filter uses it; exposed for tests.
    bool admitsKey(QChar ch) const;

Q_SIGNALS:
    // After every change of the text, typed or set by the program.
    void Change();
    // Before a typed character reaches the box; setting keyAscii to 0 discards it.
    void KeyPress(int &keyAscii);
    // On every key release, with the key code and the shift state.
    void KeyUp(int keyCode, int shift);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void updateValidator();

    qint16 m_decimals = 10;
    int m_numberType = 2;
    bool m_allowEmpty = true;
    QString m_numberFormat = QStringLiteral("0");
};

} // namespace Labrik

namespace Labrik {

// Gives a result box the colour of a button face (background and selection alike), so that it
// does not read as a box to type in, and its text the menu-text colour (the palette's window
// text), or black or white where a theme makes that too faint to read on the button face.
void setButtonFace(QLineEdit *box);

// WCAG contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// A locked box that shows a result, with a button face where `buttonFace` says so.
TextBoxM *makeResultBox(QWidget *parent, const QString &name, const QRect &rect, bool buttonFace);

} // namespace Labrik
