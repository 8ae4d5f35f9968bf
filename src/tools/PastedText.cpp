/*
 * Strips control characters from text lines through platform::TextOnly and reports the count on
 * the main window's note panel.
 */
#include "tools/PastedText.h"

#include "platform/Clipboard.h"
#include "platform/StatusBar.h"
#include "shell/Program.h"
#include "shell/frmMain.h"

namespace {
// The main window's note panel.
void Note(Program& p, const QString& text) {
    if (p.hasMain()) p.main().StatusBar1.setPanelText(3, text);
}
} // namespace

void KeepTextOnly(Program& p, QStringList& lines, const QString& file) {
    int dropped = 0;
    for (QString& line : lines) {
        int inLine = 0;
        line = platform::TextOnly(line, &inLine);
        dropped += inLine;
    }
    // Nothing is said when no line lost a character, while TellPasteCleaned reports even a zero.
    if (dropped > 0) Note(p, p.texts.Say("Control characters left out of %1: %2.", file, dropped));
}

void TellPasteCleaned(Program& p, int dropped) {
    Note(p, p.texts.Say("Control characters left out of the pasted text: %1.", dropped));
}
