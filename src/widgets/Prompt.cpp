#include "widgets/Prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace Labrik {

namespace {
Prompt::Handler &handler()
{
    static Prompt::Handler h;
    return h;
}

int showBox(const QString &text, int style)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Labrik"));
    // Messages quote file names, layout lines and database text: never read them as mark-up.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (style & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    if ((style & 0x0F) == vbYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? vbYes : vbNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return vbOK;
}
} // namespace

int Prompt::show(const QString &text, int style)
{
    if (handler())
        return handler()(text, style);
    return showBox(text, style);
}

void Prompt::setHandler(Handler h)
{
    handler() = std::move(h);
}

void Prompt::resetHandler()
{
    handler() = nullptr;
}

} // namespace Labrik
