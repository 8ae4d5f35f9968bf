#include "fileio/Files.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"
#include "shell/Program.h"

#include <sys/stat.h>

Files::Files(Program& p) : p_(p) {}

int Files::AskOverwrite(const QString& fileName) {
    return p_.messages.ShowMessage(p_.texts.Say("File %1 already exists. \r\n\r\nDo you want to "
                                                "overwrite this file?",
                                                MessageWindow::Verbatim(fileName)),
                                   KindQuestion, QStringLiteral("yesno"),
                                   QStringLiteral("File exists"), false,
                                   {fileName, Question::Overwrite});
}

int Files::FileExist(const QString& fileName) {
    return FileExist(fileName, nullptr);
}

// The name is looked at, never opened: opening a named pipe waits for a
// writer that never comes, and a file the user may write but not read exists
// all the same. A name that is no plain file is not asked about: the write
// refuses it and says why.
int Files::FileExist(const QString& fileName, DiskState* shown) {
    if (shown) *shown = DiskStateOf(fileName);
    if (!agreedPath_.isEmpty() && fileName == agreedPath_) {
        if (shown) *shown = agreedState_;
        agreedPath_.clear();
        return AnswerYes;
    }
    struct stat st {};
    if (::stat(runtime::BytesOfName(fileName).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return AnswerYes;
    return AskOverwrite(fileName);
}

void Files::AgreeOverwrite(const QString& fileName, const DiskState& shown) {
    agreedPath_ = fileName;
    agreedState_ = shown;
}

Files::DiskState Files::StateBeforeQuestions(const QString& path) const {
    return !agreedPath_.isEmpty() && path == agreedPath_ ? agreedState_ : DiskStateOf(path);
}

Files::DiskState Files::DiskStateOf(const QString& path) {
    DiskState state;
    state.path = runtime::CanonicalName(path);
    struct stat st {};
    if (state.path.isEmpty() || ::stat(runtime::BytesOfName(state.path).constData(), &st) != 0)
        return {};
    state.size = static_cast<long long>(st.st_size);
    state.seconds = static_cast<long long>(st.st_mtim.tv_sec);
    state.nanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
    state.inode = static_cast<unsigned long long>(st.st_ino);
    return state;
}

void Files::RememberDiskState(const QString& path) {
    remembered_ = DiskStateOf(path);
}

bool Files::IsRememberedFile(const QString& path) const {
    return !remembered_.path.isEmpty() && runtime::CanonicalName(path) == remembered_.path;
}

bool Files::ChangedOnDisk(const QString& path) const {
    if (!IsRememberedFile(path)) return false;
    return !(DiskStateOf(path) == remembered_);
}

// Another Mirel (or any program) saved over the document's file since this
// Mirel read or saved it: writing now would undo that without a word.
bool Files::MayOverwriteChange(const QString& path) {
    return !ChangedOnDisk(path) || askChangedOnDisk(path);
}

Files::DiskState Files::DiskStateOf(const QString& path, const runtime::FileState& written) {
    DiskState state;
    state.path = runtime::CanonicalName(path);
    if (state.path.isEmpty() || !written.valid()) return DiskStateOf(path);
    state.size = written.size;
    state.seconds = written.seconds;
    state.nanoseconds = written.nanoseconds;
    state.inode = written.inode;
    return state;
}

bool Files::MayOverwriteSince(const QString& path, DiskState& seen) {
    for (;;) {
        const DiskState now = DiskStateOf(path);
        if (now == seen) return true;
        if (!askAbout(path, now, seen)) return false;
        seen = now;
    }
}

// A file gone meanwhile loses nothing; one that came meanwhile is asked about
// as any file that exists, one changed meanwhile as a change on disk.
bool Files::askAbout(const QString& path, const DiskState& now, const DiskState& seen) {
    if (now.path.isEmpty()) return true;
    if (seen.path.isEmpty()) return FileExist(path) == AnswerYes;
    return askChangedOnDisk(path);
}

bool Files::WriteAgreed(const QString& path, const QByteArray& bytes, DiskState& agreed,
                        QString* error, runtime::WriteControl* control) {
    runtime::WriteControl own;
    runtime::WriteControl& c = control ? *control : own;
    for (;;) {
        if (!MayOverwriteSince(path, agreed)) {
            if (error) error->clear();
            return false;
        }
        c.mayReplace = [&] { return DiskStateOf(path) == agreed; };
        const bool written = runtime::ReplaceFileWhole(path, bytes, error, &c);
        c.mayReplace = nullptr;
        if (c.touched && IsRememberedFile(path)) remembered_ = DiskStateOf(path, c.written);
        if (!c.changedMeanwhile) return written;
    }
}

bool Files::askChangedOnDisk(const QString& path) {
    return p_.messages.ShowMessage(p_.texts.Say("%1 was changed on disk since Mirel read it. "
                                                "Overwrite it?",
                                                MessageWindow::Verbatim(path)),
                                   KindExclamation, QStringLiteral("yesno"),
                                   QStringLiteral("File changed on disk"), false,
                                   {path, Question::ChangedOnDisk}) == AnswerYes;
}
