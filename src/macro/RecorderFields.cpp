// What each action button reads, for the recorder: one table per tool names
// every control its actions read. A Go is recorded after the lines that give
// those controls the values the user's click read; a control no command sets
// is named in a comment instead. A field is described by every command that
// sets it and by the line that would set it to what it holds now.

#include "calculator/Calculator.h"
#include "document/Formats.h"
#include "fileio/FileCommands.h"
#include "fileio/frmFile.h"
#include "macro/Recorder.h"
#include "runtime/Numbers.h"
#include "shell/Program.h"
#include "shell/frmMain.h"

namespace {

using FieldLine = Recorder::FieldLine;
using ReadField = Recorder::ReadField;
using Reads = std::map<int, Recorder::ActionReads>;

// A text field set by the command `code` with its text as data; `mirror`
// shows the same text, and what is typed there is typed here too. One the
// current line's display fills in is `refreshed`.
template <class Box>
ReadField TextField(int code, const Box& field, bool refreshed = false,
                    const platform::TextField* mirror = nullptr) {
    return {{code},
            [code, &field] {
                return FieldLine{code, field.text()};
            },
            false,
            [&field, mirror] { return field.typed() || (mirror && mirror->typed()); },
            refreshed};
}

// A choice set by one command per item, `first` + the item's position; no
// line while nothing is chosen. `byUser`: the item shown was the user's pick.
ReadField Choice(int first, int items, std::function<int()> chosen, std::function<bool()> byUser) {
    std::vector<int> codes;
    for (int i = 0; i < items; ++i)
        codes.push_back(first + i);
    return {codes,
            [first, items, chosen = std::move(chosen)] {
                const int item = chosen();
                return item >= 0 && item < items ? FieldLine{first + item, QString()} : FieldLine{};
            },
            false,
            std::move(byUser),
            false,
            false,
            true};
}

// A drop-down list whose items are set by `first` + their position.
ReadField ListChoice(int first, int items, const platform::ComboBox& list) {
    return Choice(
        first, items, [&list] { return list.listIndex(); }, [&list] { return list.chosen(); });
}

// A group of option buttons, one command each.
template <class Options> ReadField OptionChoice(int first, int items, const Options& options) {
    const auto on = [&options, items] {
        for (int i = 0; i < items; ++i)
            if (options[i].value()) return i;
        return -1;
    };
    return Choice(first, items, on, [&options, on] {
        const int i = on();
        return i >= 0 && options[i].chosen();
    });
}

// A tick box set by its On and its Off command.
ReadField Tick(int on, int off, const platform::CheckBox& box) {
    return Choice(
        on, 2,
        [on, off, &box] { return box.value() == platform::CheckBox::Checked ? 0 : off - on; },
        [&box] { return box.chosen(); });
}

// The editor grid's current cell, "column,row" of Editor.Cel.Select; the
// row taken from `row` (the current one unless given).
ReadField EditorCell(Program& p, std::function<int()> row = {}) {
    return {{549},
            [&p, row = std::move(row)] {
                const platform::Grid& g = p.doc.grid();
                const int r = row ? std::clamp(row(), 0, g.rows() - 1) : g.row();
                return FieldLine{549, runtime::TrimStr(g.col()) + u',' + runtime::TrimStr(r)};
            },
            true};
}

void TimingTools(Program& p, Reads& r) {
    frmMain& w = p.main();
    ShiftTab& shift = w.shift;
    EditorTab& editor = w.editor;
    r[518] = {{TextField(519, editor.Text1[0]), TextField(520, editor.Text1[1]),
               ListChoice(515, 2, shift.Combo2), TextField(517, shift.rtfShiftDuration)}};
    r[522] = {{TextField(525, editor.Text1[2]), TextField(526, editor.Text1[3]),
               TextField(523, editor.rtfStretchFirst), TextField(524, editor.rtfStretchLast)}};
    TimeTab& time = w.timeTab;
    BasicTab& basic = editor.basic;
    const ReadField start = TextField(531, time.rtfTimeStart, true, &basic.rtfLineStart),
                    end = TextField(532, time.rtfTimeEnd, true, &basic.rtfLineEnd);
    const ReadField step = TextField(533, time.rtfDurShift);
    r[530] = {{EditorCell(p), start, end}};
    r[534] = r[535] = {{EditorCell(p), start, end, step}};
    r[536] = r[537] = {{EditorCell(p), start, end, step}};
    auto& rates = w.frameRate.Combo14;
    r[548] = {{ListChoice(538, 5, rates[0]), ListChoice(543, 5, rates[1])}};
}

void TextTools(Program& p, Reads& r) {
    frmMain& w = p.main();
    SearchTab& search = w.search;
    // Replace starts at the row the last grid click chose.
    r[508] = {{EditorCell(p, [&p] { return p.edit.SearchIndex; }),
               OptionChoice(509, 2, search.Option1), TextField(506, search.rtfSearch),
               TextField(507, search.rtfReplace)}};
    FilterTab& filters = w.filter;
    r[513] = {{Tick(511, 512, filters.Check4[0]), Tick(566, 567, filters.Check4[1])},
              {{QStringLiteral("characters a line"), [&filters] {
                    return filters.Check4[1].value() == platform::CheckBox::Checked
                               ? filters.txtMaxCount.text()
                               : QString();
                }}}};
    auto& fonts = w.editor.font.Combo9;
    r[514] = {{EditorCell(p)},
              {{QStringLiteral("font"), [&fonts] { return fonts[0].text(); }},
               {QStringLiteral("style"), [&fonts] { return fonts[1].text(); }}}};
    BasicTab& basic = w.editor.basic;
    r[501] = r[502] = r[505] = {{EditorCell(p)}};
    r[504] = {{EditorCell(p), TextField(505, basic.rtfSubEditBasic, true)}};
    PartitionTab& partition = w.partition;
    r[404] = {{ListChoice(405, 16, partition.combo3)}};
}

void Calculators(Program& p, Reads& r) {
    CalculatorTab& calc = p.main().calculator;
    r[201] = {{{{209},
                [&calc] {
                    return FieldLine{209, QString(QChar(64 + calc.Calc.col())) + u',' +
                                              runtime::TrimStr(calc.Calc.row())};
                },
                true},
               ListChoice(203, 5, calc.cmbCalcAdvFuncSelect),
               TextField(208, calc.rtfCalcAdvDataInput)},
              {},
              208};
    Recorder::ActionReads classic;
    for (int i = 0; i < 4; ++i) {
        classic.fields.push_back(TextField(317 + i, calc.rtfCalcClassicA[i]));
        classic.fields.push_back(TextField(321 + i, calc.rtfCalcClassicB[i]));
    }
    classic.fields.push_back(OptionChoice(312, 5, calc.optFrameRate));
    classic.fields.push_back(Tick(308, 309, calc.Check1));
    classic.fields.push_back(Tick(310, 311, calc.Check2));
    r[301] = r[302] = r[303] = classic;
}

} // namespace

// The calculator's "=" beside a timing tool's field takes operand A from the
// field and puts the result back; the field's own command sets it on replay.
Recorder::PutBack Recorder::putBackOf(int target) const {
    static const std::map<int, int> fieldCodes = {{Calculator::StretchFirst, 523},
                                                  {Calculator::StretchLast, 524},
                                                  {Calculator::ShiftDuration, 517},
                                                  {Calculator::TimeStart, 531},
                                                  {Calculator::TimeEnd, 532}};
    const auto it = fieldCodes.find(target);
    if (it == fieldCodes.end()) return {};
    const platform::RichTextBox* field = p_.calc.TargetField(target);
    const FieldLine now{it->second, field->text()};
    const auto set = set_.find(it->second);
    return {it->second, field, now.data,
            field->typed() || (set != set_.end() && set->second == now)};
}

// The value put back is the field's line where A was the user's; where the
// program filled A in (the current line's time), the replay's file would
// give another value: that is said instead.
void Recorder::recordPutBack(const PutBack& back) {
    if (!back.field || back.field->text() == back.before) return;
    const QString now = back.field->text();
    if (back.users)
        recordLine(back.code, now);
    else
        RecordNotRecorded(p_.texts.Say("the calculator's result %1 put back into %2", now,
                                       CommandOfCode(p_, back.code)));
}

// The chooser's type is the user's when picked in its pane, or when a name
// typed there picked it by an extension no other format has.
bool Recorder::ChooserTypeIsUsers() const {
    if (!p_.hasFileChooser()) return false;
    const frmFile& chooser = p_.fileChooser();
    if (chooser.List3.chosen()) return true;
    const QList<int> owners =
        formats::FormatsWithExtension(formats::ExtensionOf(chooser.txtFilename.text()));
    return chooser.txtFilename.typed() && owners == QList<int>{chooser.List3.listIndex()};
}

void Recorder::buildFieldTable() {
    TimingTools(p_, reads_);
    TextTools(p_, reads_);
    Calculators(p_, reads_);
    // A save or an add reads the type in the chooser, which it presets.
    const ReadField type{{FileCommands::ActionChooserType},
                         [this] {
                             if (!p_.hasFileChooser()) return FieldLine{};
                             return FieldLine{FileCommands::ActionChooserType,
                                              runtime::TrimStr(p_.fileChooser().List3.listIndex())};
                         },
                         false,
                         [this] { return ChooserTypeIsUsers(); },
                         false,
                         true,
                         true};
    reads_[FileCommands::ActionAdd] = reads_[FileCommands::ActionSave] = {{type}};
}

// A choice the program made (a list it filled, a box it ticked, the type it
// offered) reports as the user's would: it is no line of the macro.
bool Recorder::programsChoice(int code) {
    if (reads_.empty()) buildFieldTable();
    for (const auto& [button, reads] : reads_)
        for (const ReadField& field : reads.fields)
            if (field.choice && field.programFills() &&
                std::find(field.codes.begin(), field.codes.end(), code) != field.codes.end())
                return !field.typed();
    return false;
}
