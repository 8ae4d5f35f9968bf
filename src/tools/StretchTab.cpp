/*
 * Rescales the start times of a range of lines on the editor's Stretch page so that the range's
 * first line starts at First and its last line at Last, while every line keeps its duration.
 * StretchGo drives each run. MakePlan reads and checks the range and the two times into a Plan.
 * Rescale then fills a timing::NewTimes row by row, through a millisecond path with a text path
 * behind it. The grid is written only after the out-of-range check and a history snapshot have
 * both passed. The range and time fields belong to the editor tab; this class places them, wires
 * its buttons and Enter keys to StretchGo, and registers the page's commands.
 */
#include "tools/StretchTab.h"

#include "document/EditorTab.h"
#include "document/TimeCode.h"
#include "platform/Grid.h"
#include "runtime/Numbers.h"
#include "shell/LabelButton.h"
#include "shell/Program.h"
#include "shell/frmControl.h"
#include "tools/TimingMilliseconds.h"
#include "tools/TimingTools.h"

#include <cmath>

using runtime::TrimStr;

namespace {
// Title of every refusal message this page shows.
const QString Tool = QStringLiteral("Stretch");
} // namespace

// Everything MakePlan works out once per run, read by every row's rescale.
struct StretchTab::Plan {
    timing::LineRange range;
    QString first, last; // the new start times of the range's first and last line
    QString oldFirst;    // the range's first start time before the change
    // Spans in milliseconds from the range's first start to its last, after the change (newSpanMs)
    // and before it (oldSpanMs). MakePlan only succeeds when oldSpanMs is not 0, so the divisions
    // in the rescale stay finite.
    double newSpanMs = 0, oldSpanMs = 0;
    // First and the old first start in milliseconds, when both are plain.
    bool plain = false;
    qint64 firstMs = 0, oldFirstMs = 0;
};

StretchTab::StretchTab(Program& p, EditorTab& editor)
    : Frame8(editor.SSTab3.page(1), "Frame8", "Range"),
      Label40(editor.SSTab3.page(1), "Label40", "First line"),
      Label41(editor.SSTab3.page(1), "Label41", "Last line"),
      Label63(editor.SSTab3.page(1), "Label63", "Whole"), Label77(editor.SSTab3.page(1), "Label77"),
      Label9(editor.SSTab3.page(1), "Label9", "First"),
      Label10(editor.SSTab3.page(1), "Label10", "Last"),
      Command12(editor.SSTab3.page(1), "Command12", "Go"), p_(p), editor_(editor) {
    place();
    editor_.AddCalcButton(editor_.SSTab3.page(1), 0, Label9);
    editor_.AddCalcButton(editor_.SSTab3.page(1), 1, Label10);
    // The Go button and the Enter key of either time field all lead to StretchGo, so a time
    // confirmed with Enter runs the stretch at once.
    wire();
    registerCommands();
}

void StretchTab::place() {
    timing::PlaceRangeFrame(
        {Frame8, Label40, Label41, editor_.Text1[2], editor_.Text1[3], Label63, Label77},
        QStringLiteral("Reset values to min. and max."));
    timing::PlaceTimeField(Label9, editor_.rtfStretchFirst, 0,
                           "New start of the range's first line (hh:mm:ss,fff)");
    timing::PlaceTimeField(Label10, editor_.rtfStretchLast, 1,
                           "New start of the range's last line (hh:mm:ss,fff)");
    timing::PlaceGoButton(Command12, 4140, "Stretch the lines of the range");
    MakeLabelButton(Label63);
}

void StretchTab::wire() {
    Label63.onClick = [this] { StretchRangeToggle(); };
    Command12.onClick = [this] { StretchGo(); };
    timing::MakeTimeField(p_, editor_.rtfStretchFirst, 523, [this] { StretchGo(); });
    timing::MakeTimeField(p_, editor_.rtfStretchLast, 524, [this] { StretchGo(); });
}

void StretchTab::StretchRangeToggle() {
    // Steps to the next part and fills the range fields, then shows that part's current starts so
    // First and Last match the chosen lines.
    timing::ToggleRange(p_, editor_.Text1[2], editor_.Text1[3], Label77);
    ShowRangeStarts();
    p_.macro.SetMacroAction(QString(), 527);
}

void StretchTab::ShowRangeStarts() {
    const int lines = p_.doc.lineCount();
    // An empty document has no row to read, so First and Last keep what they show.
    if (lines < 1) return;
    int first = 0, last = 0;
    if (!timing::LineNumberOf(editor_.Text1[2].text(), first) ||
        !timing::LineNumberOf(editor_.Text1[3].text(), last) || first < 1 || last > lines ||
        first > last) {
        first = 1;
        last = lines;
    }
    const platform::Grid& g = p_.doc.grid();
    editor_.rtfStretchFirst.setText(ShownTime(g.textMatrix(first, 1)));
    editor_.rtfStretchLast.setText(ShownTime(g.textMatrix(last, 1)));
}

bool StretchTab::StretchRangeNode(const QString& n) {
    return timing::RangeFromNode(p_, n, editor_.Text1[2], editor_.Text1[3], Tool);
}

void StretchTab::StretchGo() {
    // The action is set before any check runs, so even a refused run has set it.
    p_.macro.SetMacroAction(QString(), 522);
    Plan plan;
    if (!MakePlan(plan)) return;
    timing::NewTimes moved;
    Rescale(plan, moved);
    // Refused times stop the run before the snapshot, so history gets no entry for a stretch that
    // changed nothing.
    if (timing::RefuseTimesOutOfRange(p_, Tool, moved)) return;
    // A failed snapshot also stops the run before any line is written.
    if (!p_.history.SaveSnapshot(p_.texts.Say("Script Stretched"),
                                 QStringLiteral("%1 [%2] [%3]")
                                     .arg(timing::DocumentRangeComment(p_),
                                          p_.texts.Say("First: %1", plan.first),
                                          p_.texts.Say("Last: %1", plan.last))))
        return;
    p_.host.screen.setMousePointer(platform::Screen::PointerHourglass);
    // The grid stays untouched until here; every row of the range is written from the collected
    // lists.
    timing::WriteTimes(p_, moved);
    p_.control().ProgressBar1.setValue(0);
    timing::LinesChanged(p_);
    p_.host.screen.setMousePointer(platform::Screen::PointerDefault);
}

// The range needs two lines that start at different times, and Last may not
// come before First; anything else is refused before the snapshot.
bool StretchTab::MakePlan(Plan& plan) {
    if (!timing::ReadRange(p_, editor_.Text1[2].text(), editor_.Text1[3].text(), Tool, plan.range))
        return false;
    const int a = plan.range.first, b = plan.range.last;
    if (a == b) {
        timing::Refuse(p_, Tool,
                       p_.texts.Say("Stretch needs a range of two lines or more; this one "
                                    "holds line %1 only.",
                                    TrimStr(a)));
        return false;
    }
    plan.first = HeldTime(editor_.rtfStretchFirst.text()); // "-00:00:01,000" as shown
    plan.last = HeldTime(editor_.rtfStretchLast.text());
    // Compared in milliseconds, so an equal First and Last passes; newSpanMs is then 0 and every
    // start becomes First.
    if (TimeToMs(plan.last) < TimeToMs(plan.first)) {
        timing::Refuse(p_, Tool,
                       p_.texts.Say("Last (%1) comes before First (%2).",
                                    MessageWindow::Verbatim(plan.last),
                                    MessageWindow::Verbatim(plan.first)));
        return false;
    }
    const platform::Grid& g = p_.doc.grid();
    plan.oldFirst = g.textMatrix(a, 1);
    // The old span is the last line's start minus the first's through TimeCalc; for example,
    // 00:00:20,000 minus 00:00:10,000 gives 10000 ms.
    plan.oldSpanMs = TimeToMs(TimeCalc(g.textMatrix(b, 1), plan.oldFirst, QStringLiteral("-")));
    if (plan.oldSpanMs == 0) {
        timing::Refuse(p_, Tool,
                       p_.texts.Say("Lines %1 and %2 start at the same time: there is no "
                                    "span to stretch.",
                                    TrimStr(a), TrimStr(b)));
        return false;
    }
    plan.newSpanMs = TimeToMs(TimeCalc(plan.last, plan.first, QStringLiteral("-")));
    // The millisecond path needs both First and the old first start in plain form; otherwise every
    // row takes the text path.
    plan.plain = timing::PlainMs(plan.first, plan.firstMs) &&
                 timing::PlainMs(plan.oldFirst, plan.oldFirstMs);
    return true;
}

// Each start moves to First plus its scaled distance from the old first
// start, cut to the millisecond; each end keeps the line's duration.
void StretchTab::Rescale(const Plan& plan, timing::NewTimes& moved) {
    moved.firstLine = plan.range.first;
    // Rows go in order from the range's first line, because NewTimes pairs entry i with line
    // firstLine + i.
    for (int row = plan.range.first; row <= plan.range.last; ++row)
        if (!RescalePlain(plan, row, moved)) RescaleText(plan, row, moved);
}

// The steps below on milliseconds, for a line whose times are plain; false
// (nothing given) for any other line.
bool StretchTab::RescalePlain(const Plan& plan, int row, timing::NewTimes& moved) {
    using namespace timing;
    const platform::Grid& g = p_.doc.grid();
    const QString oldStart = g.textMatrix(row, 1), oldEnd = g.textMatrix(row, 2);
    qint64 start = 0, end = 0;
    if (!plan.plain || !PlainMs(oldStart, start) || !PlainMs(oldEnd, end)) return false;
    // x is the new offset from First in seconds: the old offset in ms times newSpan/oldSpan,
    // divided by 1000. Take old starts 00:00:10,000 and 00:00:20,000, with First 00:00:05,000 and
    // Last 00:00:25,000. A line at 00:00:12,000 gives x = 20000 * 2000 / (10000 * 1000) = 4, so it
    // starts at 00:00:09,000, and its end of 00:00:13,500 becomes 00:00:10,500.
    const double x = plan.newSpanMs * double(start - plan.oldFirstMs) / (plan.oldSpanMs * 1000);
    // The magnitude is cut and the sign put back, so the offset cuts toward zero either way;
    // -0.0015 s gives -1 ms.
    const qint64 cut = CutMs(std::fabs(x));
    // An offset of 100 hours or more goes to the text path instead.
    if (cut >= PlainLimitMs) return false;
    const qint64 startMs = plan.firstMs + (x < 0 ? -cut : cut), endMs = startMs + (end - start);
    // A time with no time code keeps the line's old text, while the number still carries the new
    // time for the range check to read.
    moved.add(FitsTimeCode(startMs) ? MsTimeCode(startMs) : oldStart, double(startMs),
              FitsTimeCode(endMs) ? MsTimeCode(endMs) : oldEnd, double(endMs));
    return true;
}

void StretchTab::RescaleText(const Plan& plan, int row, timing::NewTimes& moved) {
    const platform::Grid& g = p_.doc.grid();
    const QString plus = QStringLiteral("+"), minus = QStringLiteral("-");
    const QString start = g.textMatrix(row, 1);
    // The duration is taken as text, so the new end keeps it through TimeCalc even for times the
    // plain path cannot read.
    const QString duration = TimeCalc(g.textMatrix(row, 2), start, minus);
    const double offsetMs = TimeToMs(TimeCalc(start, plan.oldFirst, minus));
    const double x = plan.newSpanMs * offsetMs / (plan.oldSpanMs * 1000);
    // startAt repeats the plain path's millisecond arithmetic for the range check, while newStart
    // itself comes from TimeCalc on the text.
    const double cut = double(timing::CutMs(std::fabs(x)));
    const double startAt = TimeToMs(plan.first) + (x < 0 ? -cut : cut);
    const QString newStart = TimeCalc(plan.first, timing::SecondsToTimeCode(x), plus);
    moved.add(newStart, startAt, TimeCalc(newStart, duration, plus), startAt + TimeToMs(duration));
}

void StretchTab::registerCommands() {
    CommandRegistry& c = p_.commands;
    // The codes are the same ones the handlers pass to SetMacroAction.
    c.add(QStringLiteral("Editor.Stretch.Go"), 522, [this] { StretchGo(); });
    timing::AddFieldCommand(p_, "Editor.Stretch.First", 523, editor_.rtfStretchFirst);
    timing::AddFieldCommand(p_, "Editor.Stretch.Last", 524, editor_.rtfStretchLast);
    timing::AddFieldCommand(p_, "Editor.Stretch.Start", 525, editor_.Text1[2]);
    timing::AddFieldCommand(p_, "Editor.Stretch.End", 526, editor_.Text1[3]);
    c.add(QStringLiteral("Editor.Stretch.Range.Toggle"), 527, [this] { StretchRangeToggle(); });
    c.add(QStringLiteral("Editor.Stretch.Range.Node"), 569,
          [this](const QString& data) { StretchRangeNode(data); });
}
