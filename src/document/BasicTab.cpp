/*
 * Builds the Basic tab's controls, places them in twips and hands their events to the edit area.
 * The constructor creates each control on the page, then place() sets positions and tooltips and
 * disables the four buttons, and wire() attaches the handlers. Button clicks and the text field's
 * events go to p_.edit. Only a cut paste is answered here, with a message.
 */
#include "document/BasicTab.h"

#include "platform/Grid.h"
#include "platform/Keys.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "shell/Program.h"

namespace {
// Rows of the tab, in twips from the top of the tab strip (tab row included).
constexpr int CaptionTop = 480, TimesTop = 780, TextTop = 1110, ButtonsTop = 1470;
constexpr int FieldHeight = 285, ButtonWidth = 975, ButtonHeight = 255;
constexpr int Margin = 120, InnerWidth = 4695;
} // namespace

BasicTab::BasicTab(Program& p, platform::Container& page)
    : Label13(page, "Label13"), rtfLineStart(page, "rtfLineStart"), rtfLineEnd(page, "rtfLineEnd"),
      rtfSubEditBasic(page, "rtfSubEditBasic"), Command10(page, "Command10", "Insert"),
      Command11(page, "Command11", "Delete"), Command14(page, "Command14", "Change"),
      Command47(page, "Command47", "Clip"), p_(p) {
    place();
    wire();
}

void BasicTab::place() {
    Label13.move(Margin, CaptionTop, InnerWidth, ButtonHeight);
    rtfLineStart.move(Margin, TimesTop, 1455, FieldHeight);
    // The end field starts 1560 twips in: the start field's 1455 width plus a 105 gap.
    rtfLineEnd.move(Margin + 1560, TimesTop, 1455, FieldHeight);
    rtfSubEditBasic.move(Margin, TextTop, InnerWidth, FieldHeight);
    rtfLineStart.setToolTipText("Start time of the current line");
    rtfLineEnd.setToolTipText("End time of the current line");
    rtfSubEditBasic.setToolTipText("Text of the selected cell; Enter changes the cell");

    // Each button's width plus the same 105 gap, so Insert, Delete and Change sit at x 120, 1200
    // and 2280.
    const int step = ButtonWidth + 105;
    platform::Label* buttons[] = {&Command10, &Command11, &Command14};
    for (int i = 0; i < 3; ++i)
        buttons[i]->move(Margin + i * step, ButtonsTop, ButtonWidth, ButtonHeight);
    // 120 + 4695 - 975 = 3840, so Clip's right edge (4815) lines up with the text field's right
    // edge.
    Command47.move(Margin + InnerWidth - ButtonWidth, ButtonsTop, ButtonWidth, ButtonHeight);
    Command10.setToolTipText("Insert a new line before the selected line");
    Command11.setToolTipText("Delete the selected line");
    Command14.setToolTipText("Change the selected cell to the Basic text");
    for (platform::Label* b : {&Command10, &Command11, &Command14, &Command47}) {
        b->setAlignment(2);
        b->setBorderStyle(1);
        b->setEnabled(false); // no line is selected until a document is shown
    }
}

// The field holds one line, and a cell one line of a row: what a paste left
// out is said, never lost unseen.
void BasicTab::TellPasteCut(int lines) {
    // The message names how many lines were pasted (%1) and is only a notice with a single "ok"
    // answer.
    p_.messages.ShowMessage(p_.texts.Say("The Basic text field holds one line: of the %1 lines "
                                         "pasted, only the first was kept.",
                                         lines),
                            KindInformation, QStringLiteral("ok"), QStringLiteral("Paste"), false,
                            {QString(), Question::Notice});
}

void BasicTab::wire() {
    // Each handler only forwards to EditArea, so the tab keeps no line state of its own.
    Command10.onClick = [this] { p_.edit.BasicInsertLine(); };
    Command11.onClick = [this] { p_.edit.BasicDeleteLine(); };
    Command14.onClick = [this] { p_.edit.BasicChangeCell(); };
    rtfSubEditBasic.onChange = [this] { p_.edit.BasicTextChange(); };
    rtfSubEditBasic.onGotFocus = [this] { p_.edit.BasicTextGotFocus(); };
    rtfSubEditBasic.onKeyPress = [this](int& key) { p_.edit.BasicTextKeyPress(key); };
    // The field reports how many lines a paste held after it kept only the first.
    rtfSubEditBasic.onPasteCut = [this](int lines) { TellPasteCut(lines); };
}
