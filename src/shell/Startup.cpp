#include "shell/Startup.h"

#include "runtime/SafeWrite.h"
#include "shell/Program.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

void Main(Program& p) {
    // A file-size limit makes a write fail, as a full disk does, instead of
    // ending the program with every unsaved edit.
    std::signal(SIGXFSZ, SIG_IGN);
    SetVersionTexts(p.shell);
    EmptyScratchFolder(p);
    RemoveCutShortWrites(p);
    RecoverCutShortSaves(p);
    DeleteTransferFiles(p);
    if (!GetCommandLine(p).isEmpty())
        p.main().show(); // its load opens the file
    else
        p.splash().show(); // its load loads the main window behind it
}

QString GetCommandLine(const Program& p) {
    return p.shell.CommandLine;
}

QString CommandLineText(const QStringList& arguments) {
    QString text = arguments.mid(1).join(QLatin1Char(' ')).trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

QString CommandLineFile(const QString& commandLine, const QString& startFolder) {
    if (commandLine.isEmpty() || QDir::isAbsolutePath(commandLine)) return commandLine;
    return QDir::cleanPath(QDir(startFolder).absoluteFilePath(commandLine));
}

void SetVersionTexts(ShellState& s) {
    using V = ProgramVersionNumbers;
    s.ProgramVersionName = QStringLiteral("Mirel");
    s.ProgramVersion = QStringLiteral("%1.%2").arg(V::Major).arg(V::Minor) + QLatin1Char('0');
    s.ProgramBuild = QStringLiteral("%1%2%3").arg(V::Major).arg(V::Minor).arg(V::Revision);
}

void EmptyScratchFolder(const Program& p) {
    p.folder.releaseScratch();
    p.folder.clearUnownedScratch();
}

// A run killed while it wrote a file leaves the temporary file it wrote
// through beside it; only such files of runs that have ended go.
void RemoveCutShortWrites(const Program& p) {
    using runtime::Place;
    for (const Place place :
         {Place::System, Place::NodesFolder, Place::SettingsFile, Place::FilesFolder,
          Place::CalculatorFolder, Place::MacroExportFolder}) {
        QString folder = p.folder.path(place);
        if (place == Place::SettingsFile) folder = QFileInfo(folder).path();
        runtime::RemoveLeftTemporaries(folder);
    }
    // The files a transfer fetches into the program folder are written so too.
    runtime::RemoveLeftTemporaries(p.folder.root());
}

// Journals of writes in place that a kill or a power cut ended: each file
// gets its old text back, and the user is told which.
void RecoverCutShortSaves(Program& p) {
    runtime::SetJournalFolder(p.folder.path(runtime::Place::System) + QStringLiteral("/Journals"));
    QStringList told;
    for (const QString& folder : runtime::JournalFolders())
        for (const runtime::CutShortWrite& write : runtime::RecoverCutShortWrites(folder)) {
            const QString file = MessageWindow::Verbatim(write.target);
            switch (write.outcome) {
            case runtime::CutShortWrite::PutBack:
                told << p.texts.Say("%1: its old text was put back.", file);
                break;
            case runtime::CutShortWrite::Replaced:
                told << p.texts.Say("%1: another file has taken its name since, so nothing was "
                                    "put back.",
                                    file);
                break;
            case runtime::CutShortWrite::Failed:
                told << p.texts.Say("%1: its old text could not be put back (%2); it stays in %3 "
                                    "for the next start.",
                                    file, write.reason, MessageWindow::Verbatim(write.journal));
                break;
            }
        }
    if (told.isEmpty()) return;
    p.messages.ShowMessage(p.texts.Say("Mirel ended during a save into the file itself (a kill or "
                                       "a power cut):/n%1",
                                       told.join(QStringLiteral("/n"))),
                           KindExclamation, QStringLiteral("ok"), QStringLiteral("Saves cut short"),
                           false, {QString(), Question::Notice});
}

void DeleteTransferFiles(const Program& p) {
    for (const char* name : {"message.htm", "sublist.sdf", "version.sdf"})
        QFile::remove(p.folder.path(QString(), QString::fromLatin1(name)));
}
