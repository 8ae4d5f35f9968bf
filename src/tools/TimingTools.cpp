/*
 * Shared helpers for the editor's timing pages. They read and check a line range, step through the
 * document's parts, and place the range frame, time fields and Go buttons. Time arithmetic is done
 * in whole milliseconds where a time code is plain and through the text routines otherwise. A tool
 * collects new times for consecutive lines in a NewTimes and passes it to RefuseTimesOutOfRange;
 * only when that returns false does it call WriteTimes and LinesChanged. Every refusal goes
 * through Refuse, which shows one exclamation message titled with the tool's name.
 */
#include "tools/TimingTools.h"

#include "document/TimeCode.h"
#include "document/WholeText.h"
#include "platform/Frame.h"
#include "platform/Grid.h"
#include "platform/Keys.h"
#include "platform/Label.h"
#include "platform/RichTextBox.h"
#include "platform/TextBox.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "shell/LabelButton.h"
#include "shell/Program.h"
#include "tools/TimingMilliseconds.h"

#include <cmath>

using runtime::TrimStr;

namespace timing {

namespace {
// Bounds of the numbers accepted as a line number: the range of a signed 16-bit integer.
constexpr double MinLineNumber = -32768, MaxLineNumber = 32767;
const QString Zero = QStringLiteral("00:00:00,000");
// Layout of the time-field column; row r sits RowPitch * r below row 0.
constexpr int ColumnLeft = 2580, ColumnWidth = 1455, RowPitch = 645;

void ShowNodeRange(const NodeTable& nodes, int node, platform::TextBox& first,
                   platform::TextBox& last) {
    // The part's bounds go into the range fields as trimmed number text.
    first.setText(TrimStr(nodes.FirstRow(node)));
    last.setText(TrimStr(nodes.LastRow(node)));
}
} // namespace

bool LineNumberOf(const QString& text, int& line) {
    const double v = std::nearbyint(runtime::Val(text));
    if (!(v >= MinLineNumber && v <= MaxLineNumber)) return false;
    line = static_cast<int>(v);
    return true;
}

bool ReadRange(Program& p, const QString& firstText, const QString& lastText, const QString& tool,
               LineRange& range) {
    const int lines = p.doc.lineCount();
    // An empty document is refused before either field is read.
    if (lines < 1) {
        Refuse(p, tool, p.texts.Say("The document has no lines."));
        return false;
    }
    // Both fields are read before any refusal, so the message can show each one.
    const bool firstRead = LineNumberOf(firstText, range.first);
    const bool lastRead = LineNumberOf(lastText, range.last);
    if (!firstRead || !lastRead || range.first < 1 || range.last > lines) {
        const auto shown = [](bool read, int line, const QString& text) {
            // A field that read as a number shows that number trimmed; one that did not shows its
            // text verbatim.
            return read ? TrimStr(line) : MessageWindow::Verbatim(text.trimmed());
        };
        Refuse(p, tool,
               p.texts.Say("Lines %1 to %2 are not lines of the document: it has lines 1 to %3.",
                           shown(firstRead, range.first, firstText),
                           shown(lastRead, range.last, lastText), TrimStr(lines)));
        return false;
    }
    // Only a range with both ends inside the document reaches this check, and first equal to last
    // passes as a one-line range.
    if (range.first > range.last) {
        Refuse(p, tool,
               p.texts.Say("The range is empty: line %1 comes after line %2.", TrimStr(range.first),
                           TrimStr(range.last)));
        return false;
    }
    return true;
}

int StepRangeNode(Program& p) {
    NodeTable& nodes = p.doc.FileNodes;
    // Parts cycle 0, 1, …, Count and then back to 0, the whole document; with 3 parts, part 3
    // steps to 0.
    nodes.setCurrent(nodes.Current() < nodes.Count() ? nodes.Current() + 1 : 0);
    return nodes.Current();
}

bool RangeFromNode(Program& p, const QString& n, platform::TextBox& first, platform::TextBox& last,
                   const QString& tool) {
    const NodeTable& nodes = p.doc.FileNodes;
    const double v = runtime::Val(n);
    const int node = static_cast<int>(std::nearbyint(v));
    // Accepts values that round to 0 through Count: with 3 parts, "2.4" gives part 2 and "3.6" is
    // refused. The test uses v itself, so a NaN fails it.
    if (!(v >= -0.5 && v < nodes.Count() + 0.5)) {
        Refuse(p, tool,
               p.texts.Say("There is no part %1: the document has parts 1 to %2, and 0 is the "
                           "whole document.",
                           MessageWindow::Verbatim(n.trimmed()), TrimStr(nodes.Count())));
        return false;
    }
    ShowNodeRange(nodes, node, first, last);
    return true;
}

void ToggleRange(Program& p, platform::TextBox& first, platform::TextBox& last,
                 platform::Label& part) {
    // Steps first, then shows the new part's bounds and its number.
    const int node = StepRangeNode(p);
    ShowNodeRange(p.doc.FileNodes, node, first, last);
    part.setCaption(TrimStr(node));
}

void PlaceRangeFrame(const RangeFrame& r, const QString& toggleTip) {
    r.frame.move(120, 390, 2340, 1380);
    r.frame.zOrder(1);
    r.firstCaption.move(240, 660, 975, 240);
    r.lastCaption.move(1320, 660, 975, 240);
    r.first.move(240, 900, 975, 315);
    r.last.move(1320, 900, 975, 315);
    r.toggle.move(240, 1335, 975, 255);
    r.toggle.setToolTipText(toggleTip);
    r.part.move(1320, 1335, 975, 255);
    r.part.setAlignment(2);
    r.part.setToolTipText(
        QStringLiteral("The part whose lines the range holds (0: the whole document)"));
}

void PlaceTimeField(platform::Label& caption, platform::RichTextBox& field, int row,
                    const QString& tip) {
    // Row 0 puts the caption at 450 and the field at 690; row 1 is one pitch lower, at 1095 and
    // 1335.
    caption.move(ColumnLeft, 450 + row * RowPitch, ColumnWidth, 240);
    field.move(ColumnLeft, 690 + row * RowPitch, ColumnWidth, 315);
    field.setText(Zero);
    field.setToolTipText(tip);
}

void PlaceGoButton(platform::Label& go, int left, const QString& tip) {
    go.move(left, 720, 675, 255);
    go.setToolTipText(tip);
    MakeLabelButton(go);
}

void LinesChanged(Program& p) {
    // The document is marked changed and its line list out of date before the current line is
    // shown again.
    p.doc.FileChanged = true;
    p.doc.LineListValid = false;
    p.edit.ShowCurrentLine();
}

QString PlainSeconds(double seconds) {
    // Zero, negatives and NaN all give "0".
    if (!(seconds > 0)) return QStringLiteral("0");
    const QString text = runtime::NumberText(seconds);
    // When NumberText gives exponent form, values below 1 become "0" and larger ones a fixed form
    // with no decimals; for example, 1e20 gives "100000000000000000000".
    if (!text.contains(QLatin1Char('E'))) return text;
    return seconds < 1 ? QStringLiteral("0") : QString::number(seconds, 'f', 0);
}

QString SecondsToTimeCode(double seconds) {
    // Non-negative seconds are cut to whole milliseconds; 1.2345 gives the code for 1234 ms.
    if (seconds >= 0) return MsTimeCode(CutMs(seconds));
    const qint64 cut = CutMs(-seconds);
    // SecToTime's hours past 99 do not read back by position: the text way.
    if (cut >= PlainLimitMs)
        return TimeCalc(Zero, SecToTime(PlainSeconds(-seconds)), QStringLiteral("-"));
    // Below 100 hours, a negative time is 0 minus its cut magnitude through CalcMs; for example,
    // -1.5 s is 0 - 1500 ms.
    return MsTimeCode(CalcMs(0, cut, -1));
}

TimeStep::TimeStep(const QString& step, int sign)
    : step_(step), op_(sign < 0 ? QStringLiteral("-") : QStringLiteral("+")),
      plain_(PlainMs(step, stepMs_)), sign_(sign) {}

QString TimeStep::apply(const QString& time, double& wouldBe) const {
    qint64 ms = 0;
    // The millisecond path needs both the step and the time in plain form.
    if (plain_ && PlainMs(time, ms)) {
        const qint64 to = ms + sign_ * stepMs_;
        wouldBe = double(to);
        // wouldBe gets the sum even when it has no time code; the time then comes back unchanged,
        // leaving the number for the range check.
        return FitsTimeCode(to) ? MsTimeCode(to) : time;
    }
    const QString to = TimeCalc(time, step_, op_);
    // On the text path, wouldBe is read back from TimeCalc's result.
    wouldBe = TimeToMs(to);
    return to;
}

void NewTimes::add(const QString& start, double startAt, const QString& end, double endAt) {
    // The four lists grow together, so entry i of each belongs to line firstLine + i.
    starts << start;
    ends << end;
    startMs.push_back(startAt);
    endMs.push_back(endAt);
}

QString DocumentRangeComment(Program& p) {
    const platform::Grid& g = p.doc.grid();
    // Row 1 is the first line, and rows() - 2 is the last line, since the grid's final row is the
    // spare one.
    return QStringLiteral("[%1]").arg(
        p.texts.Say("Range: %1 to %2", g.textMatrix(1, 1), g.textMatrix(g.rows() - 2, 1)));
}

void EnterRunsGo(Program& p, platform::RichTextBox& field, int code, std::function<void()> go) {
    field.onKeyPress = [&p, &field, code, go = std::move(go)](int& key) {
        // Any other key passes through unchanged.
        if (key != platform::KeyReturn) return;
        p.macro.SetMacroAction(field.text(), code);
        // While recording, Enter only sets the action; otherwise it also runs go.
        if (p.macro.RecordMode != Macro::RecordingMode) go();
    };
}

void MakeTimeField(Program& p, platform::RichTextBox& field, int code, std::function<void()> go) {
    // Focus selects the whole text, so typing replaces the time.
    field.onGotFocus = [&field] { SelectWholeText(field); };
    EnterRunsGo(p, field, code, std::move(go));
}

void AddFieldCommand(Program& p, const char* name, int code,
                     std::function<void(const QString&)> set) {
    p.commands.add(QString::fromLatin1(name), code,
                   [&p, code, set = std::move(set)](const QString& data) {
                       // The action is set with no text and the command's code, then the command's
                       // data goes to set.
                       p.macro.SetMacroAction(QString(), code);
                       set(data);
                   });
}

void Refuse(Program& p, const QString& tool, const QString& why) {
    p.messages.ShowMessage(why, KindExclamation, QStringLiteral("ok"), tool);
}

bool RefuseNotATime(Program& p, const QString& tool, const QString& which, const QString& text) {
    // A valid time code refuses nothing and returns false; any other text shows one of three
    // messages and returns true.
    if (IsValidTimeCode(text)) return false;
    const QString shown = MessageWindow::Verbatim(text);
    const bool isStart = which == QLatin1Char('s') + QStringLiteral("tart");
    // Any which other than start, or a three-letter word beginning with 'e', gets the shift
    // message.
    const bool isEnd = !isStart && which.size() == 3 && which.startsWith(QLatin1Char('e'));
    Refuse(p, tool,
           isStart ? p.texts.Say("The start time '%1' is not a time code.\r\nType it "
                                 "as hh:mm:ss,fff, for example 00:01:02,500.",
                                 shown)
           : isEnd ? p.texts.Say("The end time '%1' is not a time code.\r\nType it as "
                                 "hh:mm:ss,fff, for example 00:01:02,500.",
                                 shown)
                   : p.texts.Say("The shift time '%1' is not a time code.\r\nType it "
                                 "as hh:mm:ss,fff, for example 00:01:02,500.",
                                 shown));
    return true;
}

namespace {

// A time in milliseconds as the user reads it: "-00:00:05,000" below zero,
// "100:00:05,000" past the hours a time code has.
QString ShownMs(double ms) {
    const qint64 whole = static_cast<qint64>(ms);
    // The cast drops any fraction toward zero, and negative times show '-' before the code of
    // their magnitude; for example, -5000 shows '-' plus the code for 5000 ms.
    return whole < 0 ? QLatin1Char('-') + MsTimeCode(-whole) : MsTimeCode(whole);
}

// Where a time may not go from where it is now: past the last time, or below
// zero, unless it is below zero now and comes no further.
enum class Limit { None, Past, Below };
Limit LimitCrossed(const QString& now, double to, bool belowZero) {
    // A time past the last time is refused whatever the line holds now.
    if (to > LastTimeMs) return Limit::Past;
    // A time at or above zero passes, and so does any time when belowZero is false.
    if (to >= 0 || !belowZero) return Limit::None;
    const bool belowNow = IsValidTimeCode(now) && TimeToMs(now) < 0;
    // Below zero passes only when the current time is a valid code below zero and the new one is
    // not lower: with now at -2000 ms, -1500 passes and -2500 is refused.
    return belowNow && to >= TimeToMs(now) ? Limit::None : Limit::Below;
}

void RefuseLine(Program& p, const QString& tool, int line, bool start, Limit limit, double to) {
    const QString n = TrimStr(line), time = ShownMs(to);
    const TextTables& t = p.texts;
    if (limit == Limit::Past)
        Refuse(p, tool,
               start ? t.Say("Line %1 would move past 99:59:59,999: its start would be "
                             "%2.\r\nNothing was changed.",
                             n, time)
                     : t.Say("Line %1 would move past 99:59:59,999: its end would be "
                             "%2.\r\nNothing was changed.",
                             n, time));
    else
        Refuse(p, tool,
               start ? t.Say("Line %1 would move below 00:00:00,000: its start would be "
                             "%2.\r\nNothing was changed.",
                             n, time)
                     : t.Say("Line %1 would move below 00:00:00,000: its end would be "
                             "%2.\r\nNothing was changed.",
                             n, time));
}

} // namespace

bool RefuseTimesOutOfRange(Program& p, const QString& tool, const NewTimes& times, bool belowZero) {
    const platform::Grid& g = p.doc.grid();
    // Lines are checked in order, each start before its end, and only the first time that crosses
    // a limit is reported.
    for (std::size_t i = 0; i < times.startMs.size(); ++i) {
        const int line = times.firstLine + int(i);
        for (const bool start : {true, false}) {
            const double to = start ? times.startMs[i] : times.endMs[i];
            // Column 1 holds a line's start and column 2 its end; each new time is judged against
            // the grid's text before anything is written.
            const Limit limit = LimitCrossed(g.textMatrix(line, start ? 1 : 2), to, belowZero);
            if (limit == Limit::None) continue;
            RefuseLine(p, tool, line, start, limit, to);
            return true;
        }
    }
    return false;
}

void WriteTimes(Program& p, const NewTimes& times) {
    platform::Grid& g = p.doc.grid();
    // Writes without any check, so a list must pass RefuseTimesOutOfRange first, as StretchGo
    // does.
    for (qsizetype i = 0; i < times.starts.size(); ++i) {
        const int row = times.firstLine + int(i);
        g.setTextMatrix(row, 1, times.starts[i]);
        g.setTextMatrix(row, 2, times.ends[i]);
    }
}

} // namespace timing
