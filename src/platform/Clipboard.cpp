#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace platform {

namespace {
// NUL to US and DEL. The controls from U+0080 stay: a file read in a code
// page other than its own holds them, and they read back as they were.
bool Dropped(QChar c) {
    return (c.unicode() < 0x20 || c.unicode() == 0x7F) && c != u'\t' && c != u'\n' && c != u'\r';
}
} // namespace

QString TextOnly(const QString& text, int* dropped) {
    const auto count = std::count_if(text.begin(), text.end(), Dropped);
    if (dropped) *dropped = static_cast<int>(count);
    if (count == 0) return text;
    QString kept;
    kept.reserve(text.size() - count);
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](QChar c) { return !Dropped(c); });
    return kept;
}

QString Clipboard::getText() const {
    return QGuiApplication::clipboard()->text();
}
void Clipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
void Clipboard::clear() {
    QGuiApplication::clipboard()->clear();
}

QString Clipboard::pasted(const QString& text) {
    int dropped = 0;
    QString kept = TextOnly(text, &dropped);
    if (dropped > 0 && onPasteCleaned) onPasteCleaned(dropped);
    return kept;
}

} // namespace platform
