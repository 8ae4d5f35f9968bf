/*
 * The Shift tool on page 0 of the editor's SSTab3 moves the start and end times of a line range
 * earlier or later by one duration. The constructor places the controls, wires the clicks and
 * registers the macro commands. The range fields are the editor's Text1[0] and Text1[1], shared
 * with the editor. ShiftGo reads range, direction and duration, computes every new time before
 * writing any, and writes only after its checks pass and a history snapshot is kept.
 */
#include "tools/ShiftTab.h"

#include "document/EditorTab.h"
#include "document/TimeCode.h"
#include "platform/Grid.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "shell/LabelButton.h"
#include "shell/Picker.h"
#include "shell/Program.h"
#include "tools/TimingMilliseconds.h"
#include "tools/TimingTools.h"

namespace {
const QString Tool = QStringLiteral("Shift");
const QString Open = QStringLiteral("<<");
} // namespace

// Every control is made on page 0 of the editor's SSTab3; the editor reference is kept for its
// range fields and its calc button.
ShiftTab::ShiftTab(Program& p, EditorTab& editor)
    : Frame11(editor.SSTab3.page(0), "Frame11", "Range"),
      Label26(editor.SSTab3.page(0), "Label26", "First line"),
      Label39(editor.SSTab3.page(0), "Label39", "Last line"),
      Label5(editor.SSTab3.page(0), "Label5", "Next part"),
      Label76(editor.SSTab3.page(0), "Label76"),
      Label11(editor.SSTab3.page(0), "Label11", "Duration"),
      rtfShiftDuration(editor.SSTab3.page(0), "rtfShiftDuration"),
      Label12(editor.SSTab3.page(0), "Label12", "Direction"),
      Label37(editor.SSTab3.page(0), "Label37", ">>"), Label38(editor.SSTab3.page(0), "Label38"),
      Combo2(editor.SSTab3.page(0), "Combo2", platform::ComboBox::DropDownList),
      Command13(editor.SSTab3.page(0), "Command13", "Go"), p_(p), editor_(editor) {
    place();
    editor_.AddCalcButton(editor_.SSTab3.page(0), 2, Label11);
    wire();
    registerCommands();
}

void ShiftTab::place() {
    // The range frame holds the editor's own Text1[0] and Text1[1] as first and last line, so the
    // range typed here is the one ShiftGo and the commands 519 and 520 use.
    timing::PlaceRangeFrame(
        {Frame11, Label26, Label39, editor_.Text1[0], editor_.Text1[1], Label5, Label76},
        QStringLiteral("Toggle ranges"));
    timing::PlaceTimeField(Label11, rtfShiftDuration, 0, "Shift by this time (hh:mm:ss,fff)");
    timing::PlaceGoButton(Command13, 4140, "Shift the lines of the range");
    Label12.move(2580, 1095, 1455, 240);
    Label37.move(2580, 1335, 375, 255);
    Label38.move(3000, 1335, 1455, 255);
    Combo2.move(3000, 1320, 1455, 315);
    ClosePicker(Label37, Combo2);
    MakeLabelButton(Label5);
}

void ShiftTab::wire() {
    Label37.onClick = [this] { ShiftDirectionPickerToggle(); };
    Combo2.onClick = [this] { ShiftDirectionSelect(); };
    Label5.onClick = [this] { ShiftRangeToggle(); };
    Command13.onClick = [this] { ShiftGo(); };
    // The duration field reports code 517 and is given ShiftGo as its action.
    timing::MakeTimeField(p_, rtfShiftDuration, 517, [this] { ShiftGo(); });
}

// Item order sets the meaning: ShiftGo reads index 0 as subtract and 1 as add, and
// ShiftDirectionSelect reports 515 + index, matching the Beginning and End commands; index 0
// starts chosen.
void ShiftTab::FillDirections() {
    Combo2.clear();
    Combo2.addItem(p_.texts.TextTable(4, 13));
    Combo2.addItem(p_.texts.TextTable(4, 11));
    Combo2.setListIndex(0);
}

void ShiftTab::ShiftDirectionPickerToggle() {
    TogglePicker(Label37, Combo2);
}

// The choice shows in Label38 and the picker toggles (a click in the open
// list closes it). Choosing no item reports nothing.
void ShiftTab::ShiftDirectionSelect() {
    const int index = Combo2.listIndex();
    Label38.setCaption(Combo2.text());
    ShiftDirectionPickerToggle();
    if (index >= 0) p_.macro.SetMacroAction(QString(), 515 + index);
}

// A macro picks a direction without leaving the list open.
void ShiftTab::PickDirection(int index) {
    // If setting the index opened the picker, that is, Label37 turned to "<<" when it was not
    // before, one toggle closes it again; a list already open stays open.
    const bool open = Label37.caption() == Open;
    Combo2.setListIndex(index);
    if (!open && Label37.caption() == Open) ShiftDirectionPickerToggle();
}

void ShiftTab::ShiftRangeToggle() {
    timing::ToggleRange(p_, editor_.Text1[0], editor_.Text1[1], Label76);
    p_.macro.SetMacroAction(QString(), 521);
}

// The command registered with code 568 ignores the returned value.
bool ShiftTab::ShiftRangeNode(const QString& n) {
    return timing::RangeFromNode(p_, n, editor_.Text1[0], editor_.Text1[1], Tool);
}

// Towards the beginning subtracts the duration, towards the end adds it. The
// range moves whole or not at all: a shift that would take a time past
// 99:59:59,999 or below 00:00:00,000 (a time already below zero may come
// nearer) changes nothing, and so does one that moves no time at all; each
// says why.
void ShiftTab::ShiftGo() {
    // Reported first, so a Go that is refused below is still recorded.
    p_.macro.SetMacroAction(QString(), 518);
    timing::LineRange range;
    if (!timing::ReadRange(p_, editor_.Text1[0].text(), editor_.Text1[1].text(), Tool, range))
        return;
    // With no item chosen the index is -1 and the shift is refused.
    const int direction = Combo2.listIndex();
    if (direction != 0 && direction != 1) {
        timing::Refuse(p_, Tool, QStringLiteral("Choose the direction of the shift first."));
        return;
    }
    const QString duration = rtfShiftDuration.text();
    if (timing::RefuseNotATime(p_, Tool, QStringLiteral("shift"), duration)) return;
    const timing::TimeStep step(duration, direction == 0 ? -1 : 1);
    // Used only to choose which refusal text to show.
    const double stepMs = TimeToMs(duration);
    const platform::Grid& g = p_.doc.grid();
    timing::NewTimes moved;
    moved.firstLine = range.first;
    bool anyMoved = false;
    // Every new time is computed before any is written, so a refusal below leaves the grid as it
    // was.
    for (int r = range.first; r <= range.last; ++r) {
        const QString start = g.textMatrix(r, 1), end = g.textMatrix(r, 2);
        double startAt = 0, endAt = 0;
        const QString newStart = step.apply(start, startAt), newEnd = step.apply(end, endAt);
        moved.add(newStart, startAt, newEnd, endAt);
        // A line counts as moved when its new start or end text differs from the cell's text.
        anyMoved = anyMoved || moved.starts.back() != start || moved.ends.back() != end;
    }
    // Times out of range are checked before the unmoved case, so that refusal wins when both hold.
    if (timing::RefuseTimesOutOfRange(p_, Tool, moved)) return;
    if (!anyMoved) {
        timing::Refuse(p_, Tool,
                       stepMs == 0
                           ? p_.texts.Say("A shift by 00:00:00,000 moves no line.\r\nNothing "
                                          "was changed.")
                           : p_.texts.Say("Shifting lines %1 to %2 by %3 would take their times "
                                          "past 99:59:59,999.\r\nNothing was changed.",
                                          runtime::TrimStr(range.first),
                                          runtime::TrimStr(range.last), duration));
        return;
    }
    // The snapshot comes before the first write; when it cannot be kept nothing is written.
    if (!p_.history.SaveSnapshot(p_.texts.Say("Script Shifted"),
                                 QStringLiteral("%1 [%2] [%3]")
                                     .arg(timing::DocumentRangeComment(p_),
                                          p_.texts.Say("Duration: %1", duration),
                                          p_.texts.Say("Direction: %1", Label38.caption()))))
        return;
    // The hourglass covers writing the times and the follow-up on the changed lines.
    p_.host.screen.setMousePointer(platform::Screen::PointerHourglass);
    timing::WriteTimes(p_, moved);
    timing::LinesChanged(p_);
    p_.host.screen.setMousePointer(platform::Screen::PointerDefault);
}

// Codes 515 to 521 and 568; the field commands fill the duration field and the editor's shared
// range fields.
void ShiftTab::registerCommands() {
    CommandRegistry& c = p_.commands;
    c.add(QStringLiteral("Editor.Shift.Set.Direction.Beginning"), 515,
          [this] { PickDirection(0); });
    c.add(QStringLiteral("Editor.Shift.Set.Direction.End"), 516, [this] { PickDirection(1); });
    c.add(QStringLiteral("Editor.Shift.Go"), 518, [this] { ShiftGo(); });
    timing::AddFieldCommand(p_, "Editor.Shift.Duration", 517, rtfShiftDuration);
    timing::AddFieldCommand(p_, "Editor.Shift.Start", 519, editor_.Text1[0]);
    timing::AddFieldCommand(p_, "Editor.Shift.End", 520, editor_.Text1[1]);
    c.add(QStringLiteral("Editor.Shift.Range.Toggle"), 521, [this] { ShiftRangeToggle(); });
    c.add(QStringLiteral("Editor.Shift.Range.Node"), 568,
          [this](const QString& data) { ShiftRangeNode(data); });
}
