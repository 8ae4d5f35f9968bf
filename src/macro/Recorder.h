#pragma once
// The recorder and trigger timer Timer2. While recording, each reported
// action becomes a line of the macro being edited; an armed Item.Do.Macro
// trigger starts its macro when the user performs the awaited action; an
// armed Item.Wait trigger continues the waiting macro after the Wait line.
// Triggers never fire while a macro runs: the run's own actions are not the
// user's, and the timer looks again once the run is over.

#include "platform/Control.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class MacroEditor;
class Program;

// Adds a recorded command (its group and its name in the group), with ":="
// and the data where there is any, below the selected line of the macro
// being edited; false when no macro is selected or it is full.
bool AppendRecordedLine(Program& p, int group, const QString& name, const QString& data);

// The full name of the command with that action code in the macro command
// table (the lowest position of its group); "" when none has it.
QString CommandOfCode(const Program& p, int code);

class Recorder {
public:
    // Record.Start and Record.Stop of the editor switch the timer.
    Recorder(Program& p, MacroEditor& editor);

    platform::Timer Timer2;

    void Timer2Tick();
    // Colours the button of an awaited action orange (state true) and back.
    void DoKeyAction(int key, bool state);
    // Arms a trigger: mode Macro::WatchMode (runs `macroName`) or
    // Macro::WaitMode (continues the waiting run). Throws MacroError when no
    // command reports `key`.
    void ArmTrigger(int mode, int key, const QString& macroName = QString());

    // Called by a run when it ends: actions the run reported itself do not
    // fire the trigger it armed.
    void RunEnded();
    // Called by a run as it starts, which ends recording and any armed
    // trigger: stops them as their own controls do, and returns what the
    // status bar says once the run is over ("" when nothing was going on).
    QString EndForRun();

    // A field an action button reads, as the macro line that would give it
    // its present value (code 0: no line sets what it holds now). The codes
    // are every command that sets the field.
    struct FieldLine {
        int code = 0;
        QString data;
        bool operator==(const FieldLine&) const = default;
    };
    struct ReadField {
        std::vector<int> codes;
        std::function<FieldLine()> current;
        // Its line resets the fields after it (a selected cell shows its own
        // kind and text): those are written again after it.
        bool resetsLater = false;
        // A control the program fills as well (a text field, a list, a type,
        // an option): whether what it holds now was typed or chosen there by
        // the user. A line gives it only what the user typed or chose; what
        // the program filled in (a step button, a load, the current line,
        // the document's format) the replay's program fills in from its own
        // document through the recorded actions. Empty: the user's always.
        std::function<bool()> byUser = {};
        // The current line's display fills it in: filled so outside the
        // recorded actions, it is filled again by the line before it that
        // resets it (the grid's cell).
        bool refreshed = false;
        // The action that reads it fills it first (a save presets its
        // chooser's type): what the user left there is the program's.
        bool filledByItsAction = false;
        // One command per item: the command reported is the choice itself.
        bool choice = false;
        bool programFills() const { return bool(byUser); }
        bool typed() const { return byUser && byUser(); }
    };
    // An input an action reads that no command sets: what it is, and its
    // value now ("" while the action does not read it).
    struct UnrecordedInput {
        QString name;
        std::function<QString()> value;
    };
    // Everything an action button reads. The fields stand in the order
    // their lines run.
    struct ActionReads {
        std::vector<ReadField> fields;
        std::vector<UnrecordedInput> unrecorded = {};
        // The code of a field whose line runs the action as well (the
        // tablet's Cel.Value enters the cell): written, it stands for both.
        int runBy = 0;
    };

    // What a recorded macro cannot express is said at once: a System.Comment
    // line beginning NotRecorded and the status bar; its replay says it again.
    static const QString NotRecorded;
    void RecordNotRecorded(const QString& what);

private:
    void recordAction();
    void reported(int code);
    std::vector<FieldLine> readNow(const ActionReads& reads) const;
    std::vector<bool> typedNow(const ActionReads& reads) const;
    bool known(const ReadField& field, const FieldLine& now, bool typed) const;
    void programFilled(const ReadField& field);
    bool recordFields(const ActionReads& reads, const std::vector<FieldLine>& read,
                      const std::vector<bool>& typed);
    void noteFilled(const ActionReads* action);
    QString unrecordedNow(const ActionReads& reads) const;
    bool recordLine(int code, const QString& text);
    QString refusalOf(int code, const QString& data) const;
    QString namedInFiles(int code, const QString& text) const;
    QString documentFolder() const;
    bool spanCellExpected() const;
    void followSpanCell(int code);
    void remember(int code, const QString& text);
    const ActionReads& readsOf(int code);
    void buildFieldTable();
    bool ChooserTypeIsUsers() const;
    bool programsChoice(int code);
    bool awaitedActionSeen() const;
    QString triggerText() const;
    void fireDoMacro();
    void resumeWait();
    void setStatus(const QString& text);
    platform::Control* keyControl(int key);

    Program& p_;
    platform::Control* armedControl_ = nullptr;
    platform::Color armedColour_ = 0;
    // The document loads counted when the trigger was armed (or the arming
    // run ended): a later load is the user's.
    int loadsSeen_ = 0;
    // What each action button reads, by the button's action code.
    std::map<int, ActionReads> reads_;
    // What the macro being recorded has set each field to, by the field's
    // first code.
    std::map<int, FieldLine> set_;
    // The text here that stands for what the replay's program filled into a
    // text field (it fills in its own document's), by the field's first code.
    std::map<int, FieldLine> filled_;
    // The field the calculator's "=" took operand A from and puts the
    // result back into (by the command that sets it), what it held, and
    // whether that was the user's (typed there, or set by a line).
    struct PutBack {
        int code = 0;
        const platform::TextField* field = nullptr;
        QString before;
        bool users = false;
    };
    PutBack putBackOf(int target) const;
    void recordPutBack(const PutBack& back);
    // Taken as a result goes back: the report of A + B, A - B, B - A or
    // Cancel comes after it.
    PutBack returned_;
    // What the action reported last read as it was reported, before it
    // changed anything (a step button moves the very times it reads).
    struct Reported {
        int code = 0;
        std::vector<FieldLine> fields;
        std::vector<bool> typed;
        int spanRow = -1, spanCol = -1;
        bool spansEmpty = false;
        PutBack putBack = {};
    } reported_;
    // The folder the chooser of the save reported last opened on: the
    // document's.
    QString chooserFolder_;
    // The span-list cell a replay of the lines so far stands on (-1: the
    // list was filled, or a cell chosen, where no line can follow).
    int spanRow_ = -1, spanCol_ = -1;
    // The code of the line written last.
    int lastLine_ = 0;
    // What this action's lines could not hold.
    QStringList notes_;
};
