/*
 * Translates the toolkit's mouse, key and focus events into the control's handlers, and keeps each
 * control's properties in step with its widget. Each control installs one ControlEvents filter on
 * its widget, and on a scroll area's viewport too. For mouse input the filter maps the position
 * into twips, then fires MouseDown, MouseUp and Click. For keys it tracks `pressed_` so that a
 * Click needs both a press and a release. It runs a fixed order of steps: focus passing, keyboard
 * buttons, then KeyDown and KeyPress. A handler can swallow a key by zeroing it, or can replace
 * the typed character.
 */
#include "platform/Control.h"

#include "platform/Host.h"
#include "platform/Keys.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QTableView>
#include <QWidget>

namespace platform {

namespace {

// Marks the widgets that belong to a control.
constexpr const char* ControlProperty = "mirelControl";
// The control a widget belongs to, so that a window finds it by name.
constexpr const char* ControlObjectProperty = "mirelControlObject";

// Any button other than left, right and middle maps to 0.
int mouseButtonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return LeftButton;
    case Qt::RightButton:
        return RightButton;
    case Qt::MiddleButton:
        return MiddleButton;
    default:
        return 0;
    }
}

int mouseButtonsOf(Qt::MouseButtons bs) {
    int r = 0;
    if (bs & Qt::LeftButton) r |= LeftButton;
    if (bs & Qt::RightButton) r |= RightButton;
    if (bs & Qt::MiddleButton) r |= MiddleButton;
    return r;
}

// The character a key press delivers to a KeyPress handler, 0 for none.
// Enter, Escape, Tab and Backspace type their key code; Shift+Tab types nothing.
int keyAsciiOf(const QKeyEvent* e) {
    // The key code goes first so that Return, Escape, Tab and Backspace give their code even where
    // the event's text is empty. Other control characters and DEL (127) give 0.
    const int code = e->key() == Qt::Key_Backtab ? 0 : keyCodeFromQt(e->key());
    if (code == KeyReturn || code == KeyEscape || code == KeyTab || code == KeyBack) return code;
    const QString t = e->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return 0;
    return t.at(0).unicode();
}

// Turns the index of a system colour into a palette role. Any index not listed falls back to the
// Window role.
QPalette::ColorRole roleOfSystemColor(int index) {
    switch (index) {
    case 5:
        return QPalette::Base;
    case 8:
        return QPalette::Text;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button;
    case 16:
        return QPalette::Dark;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    case 7:
        return QPalette::WindowText;
    default:
        return QPalette::Window;
    }
}

} // namespace

// A set high bit marks a system colour, whose low byte picks the palette role. Otherwise the BGR
// bytes are swapped into RGB: 0x000000FF (red stored as BBGGRR) gives r=0xFF, g=0, b=0, and so
// 0xFF0000.
std::uint32_t toRgb(Color c) {
    if (c & 0x80000000u) {
        const QColor q = QApplication::palette().color(roleOfSystemColor(int(c & 0xFF)));
        return q.rgb() & 0xFFFFFFu;
    }
    const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

// Turns the widget's events into the control's handlers.
class ControlEvents : public QObject {
public:
    explicit ControlEvents(Control& c) : c_(c) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return mouse(watched, static_cast<QMouseEvent*>(e));
        case QEvent::KeyPress:
            return ownsKey(watched) && keyPress(static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease:
            return ownsKey(watched) && keyRelease(static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
            if (watched == c_.widget() && c_.onGotFocus) c_.onGotFocus();
            return false;
        case QEvent::FocusOut:
            if (watched == c_.widget() && c_.onLostFocus) c_.onLostFocus();
            return false;
        default:
            return false;
        }
    }

private:
    bool mouse(QObject* watched, QMouseEvent* e) {
        // A disabled control (or one in a disabled container) takes no clicks.
        if (!c_.widget()->isEnabled()) {
            c_.pressed_ = false;
            return false;
        }
        auto* src = qobject_cast<QWidget*>(watched);
        QPoint p = e->position().toPoint();
        // Events from a watched child, such as a scroll area's viewport, come in that child's
        // coordinates. They are mapped to the control's widget so that handlers and the click test
        // agree.
        if (src && src != c_.widget() && c_.widget()->isAncestorOf(src))
            p = src->mapTo(c_.widget(), p);
        const int x = toTwips(p.x()), y = toTwips(p.y());
        const int shift = shiftFromQt(int(e->modifiers()));
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            c_.pressed_ = true;
            if (c_.onMouseDown) c_.onMouseDown(mouseButtonOf(e->button()), shift, x, y);
            break;
        case QEvent::MouseButtonRelease: {
            const bool wasPressed = c_.pressed_;
            c_.pressed_ = false;
            if (c_.onMouseUp) c_.onMouseUp(mouseButtonOf(e->button()), shift, x, y);
            // A Click needs a press seen by this control, and the release must land inside the
            // widget. Pressing, dragging out and letting go gives MouseUp but no Click.
            if (wasPressed && c_.clickFromMouse_ && c_.widget()->rect().contains(p) && c_.onClick)
                c_.onClick();
            break;
        }
        case QEvent::MouseButtonDblClick:
            // Setting `pressed_` means the release that follows a double click also fires Click.
            c_.pressed_ = true;
            if (c_.onDblClick) c_.onDblClick();
            break;
        default:
            if (c_.onMouseMove) c_.onMouseMove(mouseButtonsOf(e->buttons()), shift, x, y);
            break;
        }
        return false;
    }

    // A key belongs to this control when the focus is on its widget or inside
    // it, not on another control's widget (keys a child ignores travel up to
    // its parents).
    bool ownsKey(QObject* watched) const {
        // While `replaying_` is set, the retyped event passes through untouched and does not run
        // the handlers a second time. Walking up from the focus widget stops at the first widget
        // of another control, so a nested control keeps its own keys.
        if (replaying_ || watched != c_.widget()) return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return true;
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            if (w == c_.widget()) return true;
            if (w->property(ControlProperty).toBool()) return false;
        }
        return false;
    }

    // A KeyPress handler that answers another character has that one typed.
    void retype(QKeyEvent* e, int ascii) {
        // Example: a handler that turns 'a' into 'B' (66) gives a letter, so the key is Key_A +
        // ('B' - 'A') = Key_B with the text "B". A character that is not an ASCII letter is sent
        // with key 0 and only its text.
        const QChar ch(static_cast<char16_t>(ascii));
        const bool letter = ch.unicode() < 128 && ch.isLetter();
        const int key = letter ? Qt::Key_A + (ch.toUpper().unicode() - u'A') : 0;
        QKeyEvent replacement(QEvent::KeyPress, key, e->modifiers(), QString(ch));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : c_.widget();
        replaying_ = true;
        QCoreApplication::sendEvent(target, &replacement);
        replaying_ = false;
    }

    static bool edits(const QKeyEvent* e) {
        const int ascii = keyAsciiOf(e);
        // Decides whether editingKey fires: printable characters, Backspace, Delete, and the
        // platform's paste and cut shortcuts.
        return ascii >= 32 || ascii == KeyBack || e->key() == Qt::Key_Delete ||
               e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
    }

    // Ctrl+Tab leaves any control; Tab leaves a grid that moves between its
    // cells by Tab once it is at its last cell (Shift+Tab: at its first).
    bool passesFocus(const QKeyEvent* e) const {
        if (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) return false;
        const bool forward = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
        // Ctrl+Tab always tries to move the focus, while plain Tab moves it only at a grid's edge.
        // When MoveFocusFrom finds no target, false lets the key go on to the widget.
        if (!(e->modifiers() & Qt::ControlModifier) && !atGridEdge(forward)) return false;
        QWidget* from = QApplication::focusWidget();
        return MoveFocusFrom(from ? from : c_.widget(), forward);
    }

    bool atGridEdge(bool forward) const {
        const auto* view = qobject_cast<const QTableView*>(c_.widget());
        if (!view || !view->tabKeyNavigation() || !view->model()) return false;
        const QModelIndex at = view->currentIndex();
        const int rows = view->model()->rowCount(), cols = view->model()->columnCount();
        // A grid with no current cell or no rows lets Tab leave at once. Otherwise the focus must
        // be on the last row (or the first row going back), and no visible column of nonzero width
        // may lie further on. Example: with 3 rows at row 2, column 2 of 4, and column 3 hidden,
        // the result is true.
        if (!at.isValid() || rows == 0) return true;
        if (at.row() != (forward ? rows - 1 : 0)) return false;
        for (int c = at.column() + (forward ? 1 : -1); c >= 0 && c < cols; c += forward ? 1 : -1)
            if (!view->isColumnHidden(c) && view->columnWidth(c) > 0) return false;
        return true;
    }

    // A button of the keyboard: Space presses on its way down and clicks on
    // its way up; Return and Keypad Enter click at once.
    bool keyButton(const QKeyEvent* e, bool down) {
        const bool space = e->key() == Qt::Key_Space;
        if (!space && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        // Only the keypad modifier is allowed, so Ctrl+Return or Shift+Space go on as ordinary
        // keys. Auto-repeats are swallowed so that holding a key fires one click.
        if (e->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) return false;
        if (e->isAutoRepeat()) return true;
        if (down) {
            c_.pressed_ = true;
            if (c_.onMouseDown) c_.onMouseDown(LeftButton, 0, 0, 0);
        }
        // Return's press is unequal to `space`, so it falls through and clicks on the way down,
        // and its release then returns here. Space clicks only on a release that follows its own
        // press.
        if (space == down || !c_.pressed_) return true; // Space's press, or a release alone
        c_.pressed_ = false;
        if (c_.onMouseUp) c_.onMouseUp(LeftButton, 0, 0, 0);
        if (c_.onClick) c_.onClick();
        return true;
    }

    bool keyPress(QKeyEvent* e) {
        // These steps run in order. Focus passing and keyboard buttons consume the key before any
        // handler sees it. A KeyDown handler that sets the code to 0 swallows the key, and so does
        // a KeyPress handler that sets the character to 0.
        if (passesFocus(e) || (c_.keyPresses_ && keyButton(e, true))) return true;
        if (edits(e)) c_.editingKey();
        const int shift = shiftFromQt(int(e->modifiers()));
        if (c_.onKeyDown) {
            int code = keyCodeFromQt(e->key());
            if (code != 0) {
                c_.onKeyDown(code, shift);
                if (code == 0) return true;
            }
        }
        if (c_.onKeyPress) {
            const int typed = keyAsciiOf(e);
            if (typed != 0) {
                int ascii = typed;
                c_.onKeyPress(ascii);
                if (ascii == 0) return true;
                if (ascii != typed) {
                    retype(e, ascii);
                    return true;
                }
            }
        }
        return false;
    }

    bool keyRelease(QKeyEvent* e) {
        if (c_.keyPresses_ && keyButton(e, false)) return true;
        if (!c_.onKeyUp) return false;
        int code = keyCodeFromQt(e->key());
        if (code == 0) return false;
        c_.onKeyUp(code, shiftFromQt(int(e->modifiers())));
        // The key is swallowed only when the KeyUp handler zeroed the code.
        return code == 0;
    }

    Control& c_;
    bool replaying_ = false;
};

Control::Control(Container& parent, const QString& name, QWidget* w)
    : Control(parent.host(), name, w) {
    // Shown explicitly, since a widget given a parent after that parent is visible does not show
    // on its own.
    widget()->setParent(parent.containerWidget());
    widget()->setVisible(true);
}

Control::Control(Host& host, const QString& name, QWidget* w)
    : TwipsGeometry(0, 0), host_(host), name_(name), widget_(w) {
    w->setObjectName(name);
    w->setProperty(ControlProperty, true);
    // Storing `this` on the widget lets ofWidget find the control again. The object name lets a
    // window look it up by name.
    w->setProperty(ControlObjectProperty, QVariant::fromValue(static_cast<void*>(this)));
    events_ = std::make_unique<ControlEvents>(*this);
    widget()->installEventFilter(events_.get());
    // A scroll area's mouse input reaches its viewport, not the area, so the viewport is watched
    // as well.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget())) watch(area->viewport());
    // A widget with no valid size hint starts at 65 by 17 pixels.
    const QSize hint = widget()->sizeHint().isValid() ? widget()->sizeHint() : QSize(65, 17);
    takePixelSize(hint.width(), hint.height());
    applyGeometry();
}

Control::~Control() {
    // The widget may already be gone with its parent window.
    if (widget_) {
        // The filter comes off before the widget is deleted, so no event sent during the deletion
        // reaches handlers of a control that is being destroyed.
        widget_->removeEventFilter(events_.get());
        delete widget_.data();
    }
}

Control* Control::ofWidget(QWidget* w) {
    if (!w) return nullptr;
    // A widget with no such property yields a null pointer, which gives null. Child widgets inside
    // a control therefore give null too.
    return static_cast<Control*>(w->property(ControlObjectProperty).value<void*>());
}

QWidget* Control::widget() const {
    return static_cast<QWidget*>(widget_.data());
}

void Control::watch(QObject* object) {
    object->installEventFilter(events_.get());
}

void Control::applyGeometry() {
    widget()->setGeometry(toPixels(left()), toPixels(top()), toPixels(width()), toPixels(height()));
}

void Control::setEnabled(bool on) {
    enabled_ = on;
    widget()->setEnabled(on);
}

void Control::setVisible(bool on) {
    visible_ = on;
    widget()->setVisible(on);
}

void Control::setToolTipText(const QString& text) {
    toolTip_ = text;
    widget()->setToolTip(text);
}

void Control::setBackColor(Color c) {
    backColor_ = c;
    colorsSet_ = true;
    applyColors();
}

void Control::setForeColor(Color c) {
    foreColor_ = c;
    colorsSet_ = true;
    applyColors();
}

void Control::applyColors() {
    // Until the program sets a colour, the widget keeps the style's palette. Both Window and Base
    // are set so that plain widgets and text inputs both take the colour. Auto fill makes the
    // Window colour actually paint.
    if (!colorsSet_) return;
    QPalette pal = widget()->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(toRgb(backColor_)));
    pal.setColor(QPalette::Base, QColor::fromRgb(toRgb(backColor_)));
    pal.setColor(QPalette::WindowText, QColor::fromRgb(toRgb(foreColor_)));
    pal.setColor(QPalette::Text, QColor::fromRgb(toRgb(foreColor_)));
    widget()->setPalette(pal);
    widget()->setAutoFillBackground(true);
}

void Control::setBorderStyle(int style) {
    borderStyle_ = style;
    applyBorder();
}

void Control::applyBorder() {
    if (auto* f = qobject_cast<QFrame*>(widget())) {
        // Only frame widgets show a border. Any nonzero style draws a plain box.
        f->setFrameShape(borderStyle_ ? QFrame::Box : QFrame::NoFrame);
        f->setFrameShadow(QFrame::Plain);
    }
}

QString Control::fontName() const {
    return widget()->font().family();
}
double Control::fontSize() const {
    return widget()->font().pointSizeF();
}
bool Control::fontBold() const {
    return widget()->font().bold();
}
bool Control::fontItalic() const {
    return widget()->font().italic();
}

void Control::setFontName(const QString& name) {
    QFont f = widget()->font();
    f.setFamily(name);
    widget()->setFont(f);
}

void Control::setFontSize(double points) {
    // Sizes of zero or below are ignored and the font stays as it was.
    if (points <= 0) return;
    QFont f = widget()->font();
    f.setPointSizeF(points);
    widget()->setFont(f);
}

void Control::setFontBold(bool on) {
    QFont f = widget()->font();
    f.setBold(on);
    widget()->setFont(f);
}

void Control::setFontItalic(bool on) {
    QFont f = widget()->font();
    f.setItalic(on);
    widget()->setFont(f);
}

bool MoveFocusFrom(QWidget* from, bool forward) {
    QWidget* window = from->window();
    for (QWidget* w = from;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // The walk ends when the chain runs out or returns to `from`. It skips the window itself,
        // widgets of other windows, and widgets without Tab focus, with a focus proxy, disabled,
        // or hidden.
        if (!w || w == from) return false;
        if (w != window && w->window() == window && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && w->isEnabled() && w->isVisibleTo(window)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void Control::takeKeyPresses() {
    keyPresses_ = true;
    // Tab focus only, so a mouse click does not move the focus onto the control.
    widget()->setFocusPolicy(Qt::TabFocus);
}

void Control::setFocus() {
    widget()->setFocus(Qt::OtherFocusReason);
}
bool Control::hasFocus() const {
    return widget()->hasFocus();
}
void Control::refresh() {
    widget()->update();
}

void Control::zOrder(int position) {
    // Position 0 raises the widget. Any other value lowers it.
    if (position == 0)
        widget()->raise();
    else
        widget()->lower();
}

} // namespace platform
