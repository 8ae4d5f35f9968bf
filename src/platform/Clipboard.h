#pragma once
// The system clipboard's text, and what a paste or a drop may put into a
// field: text, without control characters other than tab and line breaks.

#include <QString>
#include <functional>

namespace platform {

// `text` without its control characters (NUL to US, and DEL), tab, CR and
// LF excepted; `dropped` counts those left out.
QString TextOnly(const QString& text, int* dropped = nullptr);

class Clipboard {
public:
    QString getText() const;
    void setText(const QString& text);
    void clear();

    // What a paste or a drop puts into a field: the text only (TextOnly);
    // PasteCleaned runs with the count when something was left out.
    QString pasted(const QString& text);
    std::function<void(int dropped)> onPasteCleaned;
};

} // namespace platform
