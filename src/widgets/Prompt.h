#pragma once

#include <QString>
#include <functional>

namespace Labrik {

// Message-box styles and answers, with the numbers the program's messages use.
enum PromptStyle {
    vbOKOnly = 0,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum PromptAnswer {
    vbOK = 1,
    vbYes = 6,
    vbNo = 7,
};

// Every message of the program goes through here: a modal box titled "Labrik",
// or, in tests, a handler that answers and records without a modal loop.
class Prompt
{
public:
    using Handler = std::function<int(const QString &text, int style)>;

    static int show(const QString &text, int style = vbOKOnly);
    static void setHandler(Handler handler);
    static void resetHandler();

    // The text as the box shows it: rich text in which a file path (quoted, or a word holding
    // a slash or backslash) is never broken across lines.
    static QString boxText(const QString &text);
};

} // namespace Labrik
