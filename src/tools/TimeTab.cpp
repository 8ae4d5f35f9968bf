/*
 * Edits the current line's start and end on the editor's Time page. Two fields hold the times,
 * four step buttons move them by the step time, and Go writes them into the grid's current row.
 * The fields mirror the Basic tab's current-line fields, and the step buttons change only the
 * fields, never the grid. Go checks the row, checks that both texts are time codes and that
 * neither time leaves the allowed range, then saves a history snapshot before writing.
 */
#include "tools/TimeTab.h"

#include "document/EditorTab.h"
#include "document/TimeCode.h"
#include "platform/Grid.h"
#include "runtime/Numbers.h"
#include "shell/LabelButton.h"
#include "shell/Program.h"
#include "tools/TimingTools.h"

namespace {
const QString Tool = QStringLiteral("Time");
// Grid columns of a line's start and end.
constexpr int StartCol = 1, EndCol = 2;
} // namespace

TimeTab::TimeTab(Program& p, EditorTab& editor)
    : Label4(editor.SSTab3.page(2), "Label4", "Start"),
      Label15(editor.SSTab3.page(2), "Label15", "End"),
      rtfTimeStart(editor.SSTab3.page(2), "rtfTimeStart"),
      rtfTimeEnd(editor.SSTab3.page(2), "rtfTimeEnd"),
      rtfDurShift(editor.SSTab3.page(2), "rtfDurShift"),
      Command15(editor.SSTab3.page(2), "Command15", "<<"),
      Command16(editor.SSTab3.page(2), "Command16", ">>"),
      Command17(editor.SSTab3.page(2), "Command17", "><"),
      Command18(editor.SSTab3.page(2), "Command18", "<>"),
      Command19(editor.SSTab3.page(2), "Command19", "Go"), p_(p), editor_(editor) {
    place();
    editor_.AddCalcButton(editor_.SSTab3.page(2), 3, Label4);
    editor_.AddCalcButton(editor_.SSTab3.page(2), 4, Label15);
    wire();
    registerCommands();
}

void TimeTab::place() {
    Label4.move(120, 450, 1455, 240);
    Label15.move(1680, 450, 1455, 240);
    rtfTimeStart.move(120, 690, 1455, 315);
    rtfTimeEnd.move(1680, 690, 1455, 315);
    for (platform::RichTextBox* f : {&rtfTimeStart, &rtfTimeEnd})
        f->setText(QStringLiteral("00:00:00,000"));
    rtfTimeStart.setToolTipText("Start of the current line");
    rtfTimeEnd.setToolTipText("End of the current line");
    timing::PlaceGoButton(Command19, 3240, "Write the start and end into the current line");
    rtfDurShift.move(120, 1215, 1095, 315);
    rtfDurShift.setText(QStringLiteral("00:01,000"));
    rtfDurShift.setToolTipText("Enter duration (x = Range 00:00,000 - 99:99,999)");
    platform::Label* steps[] = {&Command15, &Command16, &Command17, &Command18};
    const char* tips[] = {"Earlier by the step", "Later by the step", "Shorter by the step",
                          "Longer by the step"};
    // The four step buttons sit in one row, 555 apart, in the order Left, Right, Shrink, Stretch.
    for (int i = 0; i < 4; ++i) {
        steps[i]->move(1320 + i * 555, 1245, 480, 255);
        steps[i]->setToolTipText(QString::fromLatin1(tips[i]));
        MakeLabelButton(*steps[i]);
    }
}

void TimeTab::wire() {
    Command15.onClick = [this] { TimeLeft(); };
    Command16.onClick = [this] { TimeRight(); };
    Command17.onClick = [this] { TimeShrink(); };
    Command18.onClick = [this] { TimeStretch(); };
    Command19.onClick = [this] { TimeGo(); };
    timing::MakeTimeField(p_, rtfTimeStart, 531, [this] { TimeGo(); });
    timing::MakeTimeField(p_, rtfTimeEnd, 532, [this] { TimeGo(); });
    // The mirrors are attached after place() set the fields to zero, so those zero texts ran
    // before any handler existed.
    mirror(rtfTimeStart, editor_.basic.rtfLineStart);
    mirror(rtfTimeEnd, editor_.basic.rtfLineEnd);
}

// Setting the text it already has runs no Change, so the pair settles at once.
void TimeTab::mirror(platform::RichTextBox& shown, platform::RichTextBox& other) {
    shown.onChange = [&shown, &other] { other.setText(shown.text()); };
    other.onChange = [&shown, &other] { shown.setText(other.text()); };
}

// The step field has no hours: "mm:ss,fff".
QString TimeTab::step() const {
    // For example, "01:30,250" becomes "00:01:30,250", the form TimeCalc takes.
    return QStringLiteral("00:") + rtfDurShift.text();
}

void TimeTab::moveTime(platform::RichTextBox& field, const char* op) {
    // The result passes through ShownTime, so a time below zero appears in the field's shown form,
    // which TimeGo reads back with HeldTime.
    field.setText(ShownTime(TimeCalc(field.text(), step(), QString::fromLatin1(op))));
}

void TimeTab::TimeLeft() {
    p_.macro.SetMacroAction(QString(), 534);
    // Both times move by the same step, so the line's duration stays the same.
    moveTime(rtfTimeStart, "-");
    moveTime(rtfTimeEnd, "-");
}

void TimeTab::TimeRight() {
    p_.macro.SetMacroAction(QString(), 535);
    moveTime(rtfTimeStart, "+");
    moveTime(rtfTimeEnd, "+");
}

void TimeTab::TimeShrink() {
    p_.macro.SetMacroAction(QString(), 536);
    const int col = p_.doc.grid().col();
    // Shrink moves the start later and the end earlier. With a step of 00:01,000, a line from
    // 00:00:10,000 to 00:00:14,000 and neither time column current, the fields become 00:00:11,000
    // and 00:00:13,000.
    if (col != EndCol) moveTime(rtfTimeStart, "+");
    if (col != StartCol) moveTime(rtfTimeEnd, "-");
}

void TimeTab::TimeStretch() {
    p_.macro.SetMacroAction(QString(), 537);
    const int col = p_.doc.grid().col();
    // Stretch is Shrink with the signs swapped.
    if (col != EndCol) moveTime(rtfTimeStart, "-");
    if (col != StartCol) moveTime(rtfTimeEnd, "+");
}

// Only a line takes the times: the header and the spare row are refused, and
// so are texts that are not time codes (the writer would leave the line out)
// and a time taken below 00:00:00,000 (one already there may come nearer).
// The line's own times change nothing.
void TimeTab::TimeGo() {
    p_.macro.SetMacroAction(QString(), 530);
    platform::Grid& g = p_.doc.grid();
    const int row = g.row();
    // Row 0 and any row past lineCount hold no line of the document.
    if (row < 1 || row > p_.doc.lineCount()) {
        timing::Refuse(p_, Tool,
                       p_.texts.Say("Select a line of the document first: row %1 holds no line.",
                                    runtime::TrimStr(row)));
        return;
    }
    // The fields show a time before zero as "-00:00:01,000".
    const QString start = HeldTime(rtfTimeStart.text()), end = HeldTime(rtfTimeEnd.text());
    // The checks run in the order start, end, range, and the first refusal stops Go.
    if (timing::RefuseNotATime(p_, Tool, QStringLiteral("start"), start) ||
        timing::RefuseNotATime(p_, Tool, QStringLiteral("end"), end) ||
        RefuseOutOfRange(row, start, end))
        return;
    // The texts are compared as they stand, so the same time written another way counts as a
    // change.
    if (start == g.textMatrix(row, StartCol) && end == g.textMatrix(row, EndCol))
        return; // the line has these times: nothing to change
    // The snapshot comes before the grid is touched, and a false from it leaves the line as it
    // was.
    if (!p_.history.SaveSnapshot(p_.texts.Say("Line Shifted/Stretched"),
                                 QStringLiteral("[%1] [%2] [%3]")
                                     .arg(p_.texts.Say("Duration: %1", rtfDurShift.text()),
                                          p_.texts.Say("Start: %1", start),
                                          p_.texts.Say("End: %1", end))))
        return;
    g.setTextMatrix(row, StartCol, start);
    g.setTextMatrix(row, EndCol, end);
    // Marks the document changed, then shows the current line again, which the header says fills
    // the mirrored Basic fields.
    timing::LinesChanged(p_);
}

// A time below zero is refused unless the line's own time is below zero and
// the new one comes no further.
bool TimeTab::RefuseOutOfRange(int row, const QString& start, const QString& end) {
    timing::NewTimes moved;
    // A one-entry list for this row, so the shared check compares each new time with the row's
    // current start and end.
    moved.firstLine = row;
    moved.add(start, TimeToMs(start), end, TimeToMs(end));
    return timing::RefuseTimesOutOfRange(p_, Tool, moved);
}

void TimeTab::registerCommands() {
    CommandRegistry& c = p_.commands;
    // The codes are the ones the handlers above pass to SetMacroAction.
    c.add(QStringLiteral("Editor.Time.Go"), 530, [this] { TimeGo(); });
    timing::AddFieldCommand(p_, "Editor.Time.Start", 531, rtfTimeStart);
    timing::AddFieldCommand(p_, "Editor.Time.End", 532, rtfTimeEnd);
    timing::AddFieldCommand(p_, "Editor.Time.Duration", 533, rtfDurShift);
    c.add(QStringLiteral("Editor.Time.Left"), 534, [this] { TimeLeft(); });
    c.add(QStringLiteral("Editor.Time.Right"), 535, [this] { TimeRight(); });
    c.add(QStringLiteral("Editor.Time.Shrink"), 536, [this] { TimeShrink(); });
    c.add(QStringLiteral("Editor.Time.Stretch"), 537, [this] { TimeStretch(); });
}
