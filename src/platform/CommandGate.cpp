#include "platform/CommandGate.h"

#include "platform/Form.h"
#include "platform/ModalService.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

// The toolkit's own entry point for keys as the window system gives them
// (its test library drives windows through it): a kept key runs through every
// step a real one takes, its shortcut included.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers mods, const QString& text, bool autorep,
                                    ushort count);

namespace platform {

struct CommandGate::Kept {
    QPointer<QWindow> window;
    std::unique_ptr<QEvent> event;
};

class CommandGate::Filter : public QObject {
public:
    explicit Filter(CommandGate& gate) : gate_(gate) {}
    bool eventFilter(QObject* receiver, QEvent* event) override {
        return gate_.filter(receiver, event);
    }

private:
    CommandGate& gate_;
};

CommandGate::CommandGate(ModalService& modal) : modal_(modal) {
    modal_.onOpening = [this] { questionOpening(); };
}

CommandGate::~CommandGate() {
    modal_.onOpening = nullptr;
}

bool CommandGate::busy() const {
    return holds_ > 0 || modal_.depth() > 0;
}

CommandGate::Hold::Hold(CommandGate& gate, bool stoppable)
    : gate_(gate), wasStoppable_(gate.stoppable_) {
    if (gate.holds_++ == 0) {
        gate.keptDepth_ = gate.modal_.depth();
        gate.sincePump_.invalidate();
        if (!gate.filter_ && QCoreApplication::instance()) {
            gate.filter_ = std::make_unique<Filter>(gate);
            QCoreApplication::instance()->installEventFilter(gate.filter_.get());
        }
    }
    if (stoppable && !gate.stoppable_) {
        gate.stoppable_ = true;
        gate.stop_ = false;
    }
}

CommandGate::Hold::~Hold() {
    gate_.stoppable_ = wasStoppable_;
    if (!wasStoppable_) gate_.stop_ = false;
    if (--gate_.holds_ == 0) gate_.release();
}

bool CommandGate::Pump() {
    if (holds_ == 0) return false;
    if (sincePump_.isValid() && sincePump_.elapsed() < PumpMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sincePump_.start();
    return true;
}

std::size_t CommandGate::keptCount() const {
    return kept_.size();
}

void CommandGate::TakesInputWhileHeld(Form& form) {
    form.window()->setAttribute(Qt::WA_ShowWithoutActivating);
    own_.push_back({&form, form.window()});
}

bool CommandGate::ownWindow(const QWindow* window) const {
    for (const Own& own : own_)
        if (own.window && own.window->windowHandle() == window) return true;
    return false;
}

// Input is kept while a command holds the gate, and after it until what was
// kept has run, unless a question opened since: that takes its own input.
bool CommandGate::keeping() const {
    return (holds_ > 0 || replayPending_) && modal_.depth() <= keptDepth_;
}

// Only what the window system gives a window is looked at: the program's own
// events, and what a window passes on to its controls, go their way.
bool CommandGate::filter(QObject* receiver, QEvent* event) {
    if (!receiver->isWindowType() || !keeping()) return false;
    auto* window = static_cast<QWindow*>(receiver);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        event->accept(); // no shortcut runs now: its key is kept
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (stoppable_ && holds_ > 0 &&
            static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (event->type() == QEvent::KeyPress) stop_ = true;
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Close:
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        event->ignore(); // nothing is taken from a drop meanwhile
        return true;
    default:
        return false;
    }
    if (ownWindow(window)) return false;
    keep(window, *event);
    return true;
}

void CommandGate::keep(QWindow* window, const QEvent& event) {
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseMove && !kept_.empty() &&
        kept_.back().event->type() == QEvent::MouseMove && kept_.back().window == window) {
        kept_.back().event.reset(event.clone()); // the pointer's last place is what counts
        return;
    }
    if (kept_.size() >= MaxKept) {
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) ++dropped_;
        return;
    }
    kept_.push_back({window, std::unique_ptr<QEvent>(event.clone())});
}

void CommandGate::release() {
    stoppable_ = stop_ = false;
    if (!kept_.empty() || dropped_ > 0) replayLater();
}

void CommandGate::replayLater() {
    if (!filter_) return;
    replayPending_ = true;
    // Once the command has returned to the event loop: what was kept runs as
    // the user's own input, not inside the command that kept it.
    QTimer::singleShot(0, filter_.get(), [this] { replay(); });
}

void CommandGate::replay() {
    if (busy()) { // a question a timer opened, another command: after it
        QTimer::singleShot(PumpMs, filter_.get(), [this] { replay(); });
        return;
    }
    replayPending_ = false;
    std::vector<Kept> events;
    events.swap(kept_);
    const int dropped = std::exchange(dropped_, 0);
    for (const Kept& k : events) {
        QWindow* window = k.window;
        if (!window) continue; // its window is gone
        const QEvent& e = *k.event;
        switch (e.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto& key = static_cast<const QKeyEvent&>(e);
            qt_handleKeyEvent(window, key.type(), key.key(), key.modifiers(), key.text(),
                              key.isAutoRepeat(), static_cast<ushort>(key.count()));
            break;
        }
        default: { // a click, a move, a wheel turn, the window system's close: to the
                   // window as the window system's input reached it (a press is
                   // not taken for the second of a double click again)
            const std::unique_ptr<QEvent> copy(e.clone());
            QCoreApplication::sendEvent(window, copy.get());
            break;
        }
        }
    }
    if (dropped > 0 && onDropped) onDropped(dropped);
}

// What the user did before the question showed belongs to the command, not
// to the question: it is kept before the question's own loop can take it.
void CommandGate::questionOpening() {
    if (!keeping()) return;
    for (const Own& own : own_)
        if (own.window && own.form->visible()) own.form->hide();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace platform
