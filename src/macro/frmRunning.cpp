/*
 * Builds the small window shown during a macro run: a line label and Cancel, which asks the host's
 * gate to stop the run. ShowLine reports progress.
 */
#include "macro/frmRunning.h"

#include "shell/Program.h"

namespace {
constexpr int WindowWidth = 6495, WindowHeight = 1890;
} // namespace

frmRunning::frmRunning(Program& p)
    : SmallWindowFrame(p, "frmRunning", QString(), QString()), lblLine(*this, "lblLine"),
      cmdCancel(*this, "cmdCancel"), p_(p) {
    layOutFrame(WindowWidth, WindowHeight);
    lblLine.move(Margin, BodyTop + 90, WindowWidth - 2 * Margin, 255);
    PlaceButton(cmdCancel, WindowWidth - ButtonWidth - Margin, WindowHeight - ButtonHeight - 150);
    cmdCancel.onClick = [&p] { p.host.gate.RequestStop(); };
    p.host.gate.TakesInputWhileHeld(*this);
}

void frmRunning::ShowLine(int line, int count, const QString& text) {
    const TextTables& t = p_.texts;
    // Every caption is set again on each call, so the texts follow the current language pack;
    // show() runs only while the window is hidden.
    setCaption(t.Say("Macro running"));
    Label3.setCaption(t.Say("Macro running"));
    Label4.setCaption(t.Say("Escape or Cancel stops the macro before its next line."));
    cmdCancel.setCaption(t.Say("Cancel"));
    lblLine.setCaption(t.Say("Line %1 of %2: %3", line, count, text));
    if (!visible()) show();
}
