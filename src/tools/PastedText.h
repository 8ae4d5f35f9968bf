#pragma once
// What enters Mirel through a paste or a drop, and what Mirel writes into a
// subtitle file, is text: control characters other than tab and line breaks
// are left out, and the status bar says how many.

#include <QString>
#include <QStringList>

class Program;

// The lines a file is written with, without control characters.
void KeepTextOnly(Program& p, QStringList& lines, const QString& file);
// The status bar's word that a paste or a drop left `dropped` characters out.
void TellPasteCleaned(Program& p, int dropped);
