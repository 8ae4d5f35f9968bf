/*
 * Converts every start and end time of the document by the ratio of two chosen frame rates, read
 * from two hidden lists that picker labels open and close. The constructor lays out the controls,
 * connects their clicks and registers macro commands whose numbers match those that
 * FrameRateSelect records. A selection updates its value label, toggles the list and records a
 * macro action, unless ShowRate is filling both lists. Go checks the rates, computes all new
 * times, refuses out-of-range results, saves a history snapshot and only then writes the times.
 */
#include "tools/FrameRateTab.h"

#include "document/TimeCode.h"
#include "platform/Grid.h"
#include "runtime/Numbers.h"
#include "shell/LabelButton.h"
#include "shell/Picker.h"
#include "shell/Program.h"
#include "tools/TimingMilliseconds.h"
#include "tools/TimingTools.h"

#include <cmath>

namespace {
const QString Tool = QStringLiteral("Frame rate");
const QString Open = QStringLiteral("<<");
const char* const Rates[] = {"23.970", "24.000", "25.000", "29.970", "30.000"};
constexpr int FromList = 0, ToList = 1;

// A time that PlainMs reads as plain milliseconds is used as is; any other text goes through
// TimeToMs.
double MsOf(const QString& time) {
    qint64 ms = 0;
    return timing::PlainMs(time, ms) ? double(ms) : TimeToMs(time);
}
} // namespace

FrameRateTab::FrameRateTab(Program& p, platform::Container& page)
    : Label29(page, "Label29", ">>"), Label45(page, "Label45", ">>"), Label46(page, "Label46"),
      Label49(page, "Label49"), Command52(page, "Command52", "Go"), p_(p) {
    place(page);
    wire();
    registerCommands();
}

void FrameRateTab::place(platform::Container& page) {
    const char* captions[] = {"From", "To"};
    platform::Label* pickers[] = {&Label29, &Label45};
    platform::Label* values[] = {&Label46, &Label49};
    for (int i = 0; i < 2; ++i) {
        // From sits at left 120 and To at 2160; each value label and list starts 420 to the right
        // of its picker.
        const int left = 120 + i * 2040;
        Label32.add(page, "Label32", i, QString::fromLatin1(captions[i]))
            .move(left, 450, 1875, 240);
        pickers[i]->move(left, 720, 375, 255);
        values[i]->move(left + 420, 720, 1455, 255);
        Combo14.add(page, "Combo14", i, platform::ComboBox::DropDownList)
            .move(left + 420, 690, 1455, 315);
        ClosePicker(*pickers[i], Combo14[i]);
    }
    Combo14[FromList].setToolTipText("The frame rate the times were made for");
    Combo14[ToList].setToolTipText("The frame rate to convert them to");
    Command52.move(4140, 720, 675, 255);
    Command52.setToolTipText("Convert every time of the document");
    MakeLabelButton(Command52);
}

void FrameRateTab::wire() {
    Label29.onClick = [this] { FrameRateFromPickerToggle(); };
    Label45.onClick = [this] { FrameRateToPickerToggle(); };
    Combo14.onClick([this](int index) { FrameRateSelect(index); });
    Command52.onClick = [this] { FrameRateGo(); };
}

void FrameRateTab::FillRates() {
    for (int i = 0; i < 2; ++i)
        for (const char* rate : Rates)
            Combo14[i].addItem(QString::fromLatin1(rate));
}

void FrameRateTab::FrameRateFromPickerToggle() {
    TogglePicker(Label29, Combo14[FromList]);
}
void FrameRateTab::FrameRateToPickerToggle() {
    TogglePicker(Label45, Combo14[ToList]);
}

// The choice shows in its label and the picker toggles (a click in the open
// list closes it). Choosing no item reports nothing.
void FrameRateTab::FrameRateSelect(int index) {
    if (index != FromList && index != ToList) return;
    const int item = Combo14[index].listIndex();
    (index == FromList ? Label46 : Label49).setCaption(Combo14[index].text());
    // ShowRate sets showing_ around its index changes, so a rate mirrored from elsewhere only
    // updates the labels, leaving pickers and macros alone.
    if (showing_) return;
    TogglePicker(index == FromList ? Label29 : Label45, Combo14[index]);
    // An item of -1 means nothing is chosen; otherwise From item 2 ("25.000") records 540, the
    // same number registerCommands gives the command that calls PickRate(FromList, 2).
    if (item >= 0) p_.macro.SetMacroAction(QString(), (index == FromList ? 538 : 543) + item);
}

void FrameRateTab::ShowRate(int item) {
    showing_ = true;
    for (int i = 0; i < 2; ++i)
        Combo14[i].setListIndex(item);
    showing_ = false;
}

// A macro picks a rate without leaving the list open.
void FrameRateTab::PickRate(int list, int item) {
    platform::Label& picker = list == FromList ? Label29 : Label45;
    const bool open = picker.caption() == Open;
    Combo14[list].setListIndex(item);
    // If the list was closed and the selection's toggle opened it, it is toggled shut again; if it
    // was open, the toggle already closed it.
    if (!open && picker.caption() == Open) TogglePicker(picker, Combo14[list]);
}

void FrameRateTab::FrameRateGo() {
    // The action is recorded before the checks, so a refused Go is recorded too.
    p_.macro.SetMacroAction(QString(), 548);
    const double from = runtime::Val(Combo14[FromList].text());
    const double to = runtime::Val(Combo14[ToList].text());
    // Written as !(x > 0) so that zero, negative values and NaN all stop here before anything
    // changes.
    if (!(from > 0) || !(to > 0)) {
        timing::Refuse(p_, Tool,
                       QStringLiteral("Choose the frame rate to convert from and the one "
                                      "to convert to first."));
        return;
    }
    // Going from 23.970 to 25.000 gives a ratio of about 1.04297, so 60000 ms becomes 62578 ms.
    const timing::NewTimes converted = Converted(to / from);
    // Times move whole or not at all; a time below zero stays below it.
    if (timing::RefuseTimesOutOfRange(p_, Tool, converted, false)) return;
    // The snapshot comes after the range check and before any write; if it fails, the document
    // stays untouched.
    if (!p_.history.SaveSnapshot(p_.texts.Say("Changed Framerate"),
                                 QStringLiteral("[%1] [%2]")
                                     .arg(p_.texts.Say("From: %1", Label46.caption()),
                                          p_.texts.Say("To: %1", Label49.caption()))))
        return;
    timing::WriteTimes(p_, converted);
    p_.edit.ShowCurrentLine();
    p_.doc.FileChanged = true;
    // Marks the document as differing from its file and has the player's line list rebuilt.
    p_.doc.LineListValid = false;
}

// Each time is cut down to the whole millisecond, never rounded up.
timing::NewTimes FrameRateTab::Converted(double ratio) const {
    const platform::Grid& g = p_.doc.grid();
    timing::NewTimes converted;
    converted.firstLine = 1;
    // Rows 1 to lineCount are converted, with column 1 as start and column 2 as end; firstLine 1
    // places the results from the first row.
    for (int r = 1; r <= p_.doc.lineCount(); ++r) {
        const double start = MsOf(g.textMatrix(r, 1)) * ratio,
                     end = MsOf(g.textMatrix(r, 2)) * ratio;
        converted.add(timing::SecondsToTimeCode(start / 1000), std::trunc(start),
                      timing::SecondsToTimeCode(end / 1000), std::trunc(end));
    }
    return converted;
}

void FrameRateTab::registerCommands() {
    CommandRegistry& c = p_.commands;
    // Registers ten set commands, numbered 538 to 547 in Rates order, followed by Go as 548.
    for (int list : {FromList, ToList})
        for (int k = 0; k < 5; ++k)
            c.add(QStringLiteral("Editor.FR.Set.") +
                      (list == FromList ? QStringLiteral("From.") : QStringLiteral("To.")) +
                      QString::fromLatin1(Rates[k]),
                  (list == FromList ? 538 : 543) + k, [this, list, k] { PickRate(list, k); });
    c.add(QStringLiteral("Editor.FR.Go"), 548, [this] { FrameRateGo(); });
}
