#include "widgets/Prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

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
    // Outside text (file names, layout lines, database text) is escaped by boxText, never read
    // as mark-up; the rich text only keeps a path from breaking.
    box.setTextFormat(Qt::RichText);
    box.setText(Prompt::boxText(text));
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

QString Prompt::boxText(const QString &text)
{
    // A quoted text that holds a slash or backslash, or a bare word that does.
    static const QRegularExpression path(QStringLiteral("\"[^\"\n]*[/\\\\][^\"\n]*\"|[^\\s\"]*[/\\\\][^\\s\"]*"));
    QString html;
    qsizetype done = 0;
    for (auto it = path.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        html += text.mid(done, m.capturedStart() - done).toHtmlEscaped();
        // The layout may break at a blank and after a slash, hyphen or other mark; a no-break
        // space and a word joiner after each mark leave it no place inside the path.
        QString glued;
        for (const QChar c : m.captured()) {
            if (c == QLatin1Char(' ')) {
                glued += QChar(QChar::Nbsp);
                continue;
            }
            glued += c;
            if (!c.isLetterOrNumber())
                glued += QChar(0x2060);
        }
        html += glued.toHtmlEscaped();
        done = m.capturedEnd();
    }
    html += text.mid(done).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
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
