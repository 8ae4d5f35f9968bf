#pragma once
// One gate for the program's commands. A long command (a macro run, a load)
// holds it from its start until its last question is answered, and a
// question holds it while it is open. While the gate is held:
// - a timer, a trigger or a completion that would act on the document or a
//   file asks busy() and waits;
// - the windows keep painting: the holder calls Pump() between its steps;
// - the user's clicks and keys are kept, not run; once the gate is free they
//   run in the order they were made, however the command ended (quietly, on
//   a message, on a question); a question opened meanwhile takes only what is
//   made after it opened;
// - Escape asks a command that can be stopped to stop: it looks at
//   stopRequested() between its steps. The one window a holder shows for
//   itself (a "running" indicator) takes its clicks at once.

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QObject;
class QWidget;
class QWindow;

namespace platform {

class Form;
class ModalService;

class CommandGate {
public:
    explicit CommandGate(ModalService& modal);
    ~CommandGate();
    CommandGate(const CommandGate&) = delete;
    CommandGate& operator=(const CommandGate&) = delete;

    // A command is in progress or a question is open.
    bool busy() const;
    bool held() const { return holds_ > 0; }

    // Holds the gate for its lifetime. A hold that can be stopped starts with
    // no stop asked; holds nest.
    class Hold {
    public:
        explicit Hold(CommandGate& gate, bool stoppable = false);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CommandGate& gate_;
        bool wasStoppable_;
    };

    // Paints and runs the timers and transfers that wait, at most every
    // PumpMs; input made meanwhile is kept. Does nothing while not held.
    // True when it ran them.
    bool Pump();
    static constexpr int PumpMs = 25;

    bool stopRequested() const { return stop_; }
    // What Escape does: asks the command that holds the gate to stop.
    void RequestStop() {
        if (stoppable_) stop_ = true;
    }

    // The window takes its clicks while the gate is held, and is shown
    // without taking the keyboard from the window the user types in; a
    // question the holder opens hides it (its owner shows it again).
    void TakesInputWhileHeld(Form& form);

    // Input is kept up to this many events (moves of the pointer count once);
    // what comes beyond is dropped and told through onDropped once the gate
    // is free.
    static constexpr std::size_t MaxKept = 10000;
    std::function<void(int dropped)> onDropped;
    // Events kept so far and not run yet (for tests).
    std::size_t keptCount() const;

private:
    class Filter;
    friend class Filter;
    struct Kept;

    bool filter(QObject* receiver, QEvent* event);
    bool keeping() const;
    void keep(QWindow* window, const QEvent& event);
    bool ownWindow(const QWindow* window) const;
    void release();
    void replayLater();
    void replay();
    void questionOpening();

    ModalService& modal_;
    int holds_ = 0;
    int keptDepth_ = 0; // questions open when the outer hold began
    bool stoppable_ = false;
    bool stop_ = false;
    bool replayPending_ = false;
    int dropped_ = 0;
    QElapsedTimer sincePump_;
    std::unique_ptr<Filter> filter_;
    std::vector<Kept> kept_;
    struct Own {
        Form* form;
        QPointer<QWidget> window; // null once the form is gone
    };
    std::vector<Own> own_;
};

} // namespace platform
