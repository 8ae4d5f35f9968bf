/*
 * Backs the text box with a QLineEdit for one line or a QPlainTextEdit for several, and each
 * method branches on which of the two qobject_cast finds. Every change of the widget's text, typed
 * or set, enters widgetChanged. It first lets the clipboard filter reshape a user's change, then
 * cuts a multi-line text to maxLength_, and only then calls takeText. Each reshaping step sets the
 * widget's text again and so re-enters widgetChanged with text that passes.
 */
#include "platform/TextBox.h"

#include "platform/Host.h"
#include "platform/TextEditing.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <limits>

namespace platform {

namespace {

QWidget* makeEditor(bool multiLine) {
    if (!multiLine) {
        auto* e = new QLineEdit;
        // The largest int lifts QLineEdit's own default limit, so that a maxLength of 0 lets text
        // of any length through.
        e->setMaxLength(std::numeric_limits<int>::max());
        return e;
    }
    auto* e = new QPlainTextEdit;
    e->setTabChangesFocus(true);
    return e;
}

QLineEdit* lineOf(QWidget* w) {
    return qobject_cast<QLineEdit*>(w);
}
QPlainTextEdit* plainOf(QWidget* w) {
    return qobject_cast<QPlainTextEdit*>(w);
}

} // namespace

TextBox::TextBox(Container& parent, const QString& name, bool multiLine)
    : TextField(parent, name, makeEditor(multiLine), multiLine) {
    if (auto* l = lineOf(widget()))
        QObject::connect(l, &QLineEdit::textChanged, l, [this] { widgetChanged(); });
    if (auto* p = plainOf(widget()))
        QObject::connect(p, &QPlainTextEdit::textChanged, p, [this] { widgetChanged(); });
    setBorderStyle(1);
}

void TextBox::applyBorder() {
    if (auto* l = lineOf(widget())) l->setFrame(borderStyle() != 0);
    if (auto* p = plainOf(widget())) {
        p->setFrameShape(borderStyle() != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
        p->setFrameShadow(QFrame::Sunken);
    }
}

QString TextBox::widgetText() const {
    if (auto* l = lineOf(widget())) return l->text();
    return toProgramLineEnds(plainOf(widget())->toPlainText());
}

void TextBox::showText(const QString& text) {
    if (auto* l = lineOf(widget())) {
        l->setText(text);
        // QLineEdit::setText leaves the caret at the end; putting it at 0 shows the start of a
        // text wider than the field.
        l->setCursorPosition(0);
        return;
    }
    plainOf(widget())->setPlainText(toWidgetLineEnds(text));
}

QString TextBox::limited(const QString& text) const {
    if (maxLength_ <= 0 || text.size() <= maxLength_) return text;
    QString t = text.left(maxLength_);
    // Example: a limit of 3 on "ab\r\ncd" gives "ab\r" from left(3); the next character is '\n',
    // so the '\r' is chopped as well, leaving "ab".
    if (t.endsWith(u'\r') && text[maxLength_] == u'\n') t.chop(1); // never half a line end
    return t;
}

// A change the user made (a paste, a drop) keeps the text only; the caret
// stays after what was put in.
bool TextBox::keptTextOnly(const QString& now) {
    // Text set by the program is never filtered.
    if (programChanging()) return false;
    const QString kept = host().clipboard.pasted(now);
    // An equal length is taken as nothing dropped, and the text passes on unchanged.
    if (kept.size() == now.size()) return false;
    // Read before showText moves the caret; passing it through TextOnly lets its length count in
    // the filtered text.
    const QString before = now.left(selStart());
    showText(kept); // comes back here with the text only
    selectRange(int(TextOnly(before).size()), 0);
    return true;
}

// Every change of the widget's text, typed or set, comes through here.
void TextBox::widgetChanged() {
    const QString now = widgetText();
    if (keptTextOnly(now)) return;
    if (multiLine() && now != limited(now)) { // a one-line widget keeps the limit itself
        // Read before showText, which moves the caret.
        const int caret = selStart();
        showText(limited(now)); // comes back here with the cut text
        // The re-entry has already put the cut text into text(), so min keeps the caret inside it.
        selectRange(std::min(caret, int(text().size())), 0);
        return;
    }
    takeText(now);
}

void TextBox::setText(const QString& text) {
    const ProgramChange change(*this);
    // Only a multi-line text is brought to CR LF, and before the limit, so the limit counts each
    // CR LF as two characters.
    const QString next = limited(multiLine() ? toProgramLineEnds(text) : text);
    // The same text again fires no Change and leaves the caret where it is.
    if (next == this->text()) return;
    showText(next);
}

int TextBox::widgetSelStart() const {
    if (auto* l = lineOf(widget()))
        return l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
    return programSelStart(plainOf(widget())->textCursor());
}

int TextBox::widgetSelLength() const {
    if (auto* l = lineOf(widget())) return int(l->selectedText().size());
    return programSelLength(plainOf(widget())->textCursor());
}

void TextBox::selectRange(int start, int length) {
    if (auto* l = lineOf(widget())) {
        // A length of 0 moves the caret and drops any selection.
        if (length == 0)
            l->setCursorPosition(start);
        else
            l->setSelection(start, length);
        return;
    }
    QPlainTextEdit* p = plainOf(widget());
    p->setTextCursor(programRange(p->document(), text(), start, length));
}

void TextBox::insertAtSelection(const QString& text) {
    if (auto* l = lineOf(widget())) {
        l->insert(text);
        return;
    }
    QPlainTextEdit* p = plainOf(widget());
    p->setTextCursor(inserted(p->textCursor(), text));
}

void TextBox::applyLocked(bool on) {
    if (auto* l = lineOf(widget())) l->setReadOnly(on);
    if (auto* p = plainOf(widget())) {
        p->setReadOnly(on);
        // A locked box still shows its caret and lets the user select and copy.
        if (on) p->setTextInteractionFlags(LockedInteraction);
    }
}

void TextBox::setMaxLength(int length) {
    // A negative length counts as 0, which means no limit.
    maxLength_ = std::max(length, 0);
    // QLineEdit::setMaxLength cuts the line edit's current text itself; the plain editor has no
    // limit of its own.
    if (auto* l = lineOf(widget()))
        l->setMaxLength(maxLength_ > 0 ? maxLength_ : std::numeric_limits<int>::max());
    else
        setText(text()); // cuts the text to the new limit
}

} // namespace platform
