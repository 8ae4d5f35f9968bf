#pragma once
// A file written in a format that holds no bold and no italic (all but
// JACOSub 2.7+ and SubRip) leaves out the style of every styled row; the
// document keeps them. The save says which rows lost what, in one notice.

#include <QString>

class Program;

// After `path` was written in `format` from the document's rows 1 to
// `lastRow`: the notice, when any of them is bold or italic.
void TellStylesNotKept(Program& p, const QString& path, int format, int lastRow);
