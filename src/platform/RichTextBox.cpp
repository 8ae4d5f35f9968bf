#include "platform/RichTextBox.h"

#include "platform/Host.h"
#include "platform/LongText.h"
#include "platform/TextEditing.h"
#include "runtime/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <optional>

namespace platform {

namespace {

// The editor behind the control. The control's own key handling runs first
// (in its event filter), so a one-line box drops Enter only after KeyPress saw it.
class RichEdit : public QTextEdit {
public:
    // Runs before the user's first touch reaches the editor.
    std::function<void()> beforeUse;
    // Runs after a paste into a one-line box left lines out: the lines pasted.
    std::function<void(int lines)> pasteCut;
    // What a paste or a drop of that text puts in.
    std::function<QString(const QString&)> pasted;

    // The focus filter goes first: the widget's own end takes the focus
    // away, and the filter must not see that on a box already half gone.
    std::unique_ptr<QObject> focusFilter;

    explicit RichEdit(bool multiLine) : multiLine_(multiLine) {
        setAcceptRichText(false);
        setTabChangesFocus(true);
        if (!multiLine) {
            setLineWrapMode(QTextEdit::NoWrap);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            document()->setDocumentMargin(1); // the line fits a field one line high
        }
    }

protected:
    void focusInEvent(QFocusEvent* e) override {
        used();
        QTextEdit::focusInEvent(e);
    }
    // A click that brings the user in lands where it was made: the text is
    // put back where it stood when the click was made, before coming in
    // selected it and scrolled to its end.
    void mousePressEvent(QMouseEvent* e) override {
        used();
        if (clickScroll_) {
            horizontalScrollBar()->setValue(clickScroll_->x());
            verticalScrollBar()->setValue(clickScroll_->y());
            clickScroll_.reset();
        }
        QTextEdit::mousePressEvent(e);
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        used();
        QTextEdit::dragEnterEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        used();
        QTextEdit::contextMenuEvent(e);
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (!multiLine_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            e->accept();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }

    // Every paste and drop: the text only, and in a one-line box its first line.
    void insertFromMimeData(const QMimeData* source) override {
        if (!source->hasText()) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        QString text = toWidgetLineEnds(pasted ? pasted(source->text()) : source->text());
        qsizetype lines = 1;
        if (!multiLine_) {
            // Every kind of line break ends a line here (U+2028 and U+2029 too).
            std::replace_if(text.begin(), text.end(), runtime::IsLineBreak, QChar(u'\n'));
            QStringList all = text.split(u'\n');
            while (all.size() > 1 && all.last().trimmed().isEmpty())
                all.removeLast();
            lines = all.size();
            text = all.first();
        }
        textCursor().insertText(text);
        ensureCursorVisible();
        if (lines > 1 && pasteCut) pasteCut(int(lines));
    }

public:
    // Coming in: by a click, where the text stood then; with a text far
    // longer than the box shows, the caret stands still (a blink would lay
    // out the whole line again, twice a second) and the line's glyphs are
    // kept between paints.
    void comingIn(const QFocusEvent* e) {
        clickScroll_.reset();
        if (e->reason() == Qt::MouseFocusReason)
            clickScroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        if (multiLine_ || document()->characterCount() <= LongTextShown) return;
        QStyleHints* hints = QGuiApplication::styleHints();
        if (!heldFlashTime_) heldFlashTime_ = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    }
    void goingOut() {
        clickScroll_.reset();
        if (heldFlashTime_) QGuiApplication::styleHints()->setCursorFlashTime(*heldFlashTime_);
        heldFlashTime_.reset();
    }
    // A line far longer than the box shows keeps its glyphs once laid out.
    void keepGlyphsOfLongLine() {
        if (multiLine_ || document()->characterCount() <= LongTextShown) return;
        document()->firstBlock().layout()->setCacheEnabled(true);
    }

private:
    void used() {
        if (beforeUse) beforeUse();
    }

    bool multiLine_;
    std::optional<QPoint> clickScroll_;
    std::optional<int> heldFlashTime_;
};

// Sees the box's focus before the control's handlers do (GotFocus may
// select and scroll).
class ComingIn : public QObject {
public:
    explicit ComingIn(RichEdit* e) : e_(e) { e->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (watched == e_ && ev->type() == QEvent::FocusIn)
            e_->comingIn(static_cast<QFocusEvent*>(ev));
        else if (watched == e_ && ev->type() == QEvent::FocusOut)
            e_->goingOut();
        return false;
    }

private:
    RichEdit* e_;
};

RichEdit* editOf(QWidget* w) {
    return static_cast<RichEdit*>(w);
}

} // namespace

RichTextBox::RichTextBox(Container& parent, const QString& name, bool multiLine)
    : TextField(parent, name, new RichEdit(multiLine), multiLine) {
    RichEdit* e = editOf(widget());
    QObject::connect(e, &QTextEdit::textChanged, e, [this] { widgetChanged(); });
    e->beforeUse = [this] { showWhole(); };
    e->pasteCut = [this](int lines) {
        if (onPasteCut) onPasteCut(lines);
    };
    e->pasted = [this](const QString& text) { return host().clipboard.pasted(text); };
    // Installed after the control's filter, so it sees the focus first.
    e->focusFilter = std::make_unique<ComingIn>(e);
}

// A change of format only is no change of the text.
void RichTextBox::widgetChanged() {
    if (!showing_) takeText(toProgramLineEnds(editOf(widget())->toPlainText()));
}

// The start of a long text while the user is not in the box; it takes no
// edit meanwhile, so nothing typed or dropped ever lands in the start alone.
void RichTextBox::setText(const QString& text) {
    const ProgramChange change(*this);
    const QString next = toProgramLineEnds(text);
    if (next == this->text()) return;
    if (multiLine() || !IsLongText(next) || widget()->hasFocus()) {
        setStartOnly(false);
        editOf(widget())->setPlainText(toWidgetLineEnds(next));
        editOf(widget())->keepGlyphsOfLongLine();
        return;
    }
    setStartOnly(true);
    showWidgetText(ShownStart(next));
    takeText(next);
}

void RichTextBox::setStartOnly(bool on) {
    if (on == startOnly_) return;
    startOnly_ = on;
    applyLocked(locked());
}

void RichTextBox::showWidgetText(const QString& programText) {
    showing_ = true;
    editOf(widget())->setPlainText(toWidgetLineEnds(programText));
    showing_ = false;
}

void RichTextBox::showWhole() {
    if (!startOnly_) return;
    setStartOnly(false);
    showWidgetText(text());
    editOf(widget())->keepGlyphsOfLongLine();
}

int RichTextBox::widgetSelStart() const {
    return programSelStart(editOf(widget())->textCursor());
}

int RichTextBox::widgetSelLength() const {
    return programSelLength(editOf(widget())->textCursor());
}

void RichTextBox::selectRange(int start, int length) {
    showWhole();
    QTextEdit* e = editOf(widget());
    e->setTextCursor(programRange(e->document(), text(), start, length));
}

void RichTextBox::insertAtSelection(const QString& text) {
    showWhole();
    QTextEdit* e = editOf(widget());
    e->setTextCursor(inserted(e->textCursor(), text));
}

namespace {
// The format of the selection's first character, or the caret's typing format.
QTextCharFormat selectionFormat(const QTextEdit* e) {
    const QTextCursor sel = e->textCursor();
    if (!sel.hasSelection()) return e->currentCharFormat();
    QTextCursor c(e->document());
    c.setPosition(sel.selectionStart() + 1);
    return c.charFormat();
}
} // namespace

bool RichTextBox::selBold() const {
    return selectionFormat(editOf(widget())).fontWeight() >= QFont::Bold;
}

bool RichTextBox::selItalic() const {
    return selectionFormat(editOf(widget())).fontItalic();
}

void RichTextBox::setSelBold(bool on) {
    showWhole();
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    editOf(widget())->mergeCurrentCharFormat(f);
}

void RichTextBox::setSelItalic(bool on) {
    showWhole();
    QTextCharFormat f;
    f.setFontItalic(on);
    editOf(widget())->mergeCurrentCharFormat(f);
}

void RichTextBox::applyLocked(bool on) {
    QTextEdit* e = editOf(widget());
    e->setReadOnly(on || startOnly_);
    if (on) e->setTextInteractionFlags(LockedInteraction);
}

void RichTextBox::refresh() {
    QTextEdit* e = editOf(widget());
    e->document()->documentLayout()->documentSize(); // finishes a lazy layout
    QScrollBar* bar = e->verticalScrollBar();
    bar->setValue(bar->maximum());
    e->viewport()->repaint();
}

} // namespace platform
