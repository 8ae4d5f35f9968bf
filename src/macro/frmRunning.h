#pragma once
// The window a long macro run shows over the main window: the line it is at,
// and Cancel, which stops the run before its next line as Escape does. It
// never takes the keyboard from the window the user types in.

#include "platform/Label.h"
#include "shell/SmallWindowFrame.h"

class Program;

class frmRunning : public SmallWindowFrame {
public:
    explicit frmRunning(Program& p);

    platform::Label lblLine;   // "Line 12 of 40: ..."
    platform::Label cmdCancel; // stops the run

    // Shows the window (in the pack's words of the moment) at that line.
    void ShowLine(int line, int count, const QString& text);

private:
    Program& p_;
};
