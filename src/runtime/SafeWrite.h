#pragma once
// Writing a file whole or not at all. The bytes go to a temporary file beside
// the target, named ".<name>.<process id>.mirel-part" (no user file is named
// so; a name too long for that gives ".mirel-<12 hex digits>.<process
// id>.mirel-part"), which takes the target's name, owner, group, permissions,
// access control list and user attributes ("user.*") only once every byte
// reached the disk. A file with other names (hard links) becomes a file of
// its own: its other names keep the old text, and the write says so.
//
// A file the user may write in a folder the user may not, or whose owner,
// group, permissions or attributes a new file cannot take (another user's
// file, which only root may give away), is written in place: the room for the
// new bytes is taken before its first byte changes, its length staying as it
// was; its old bytes wait in a journal (in the journal folder) until the new
// ones are on the disk. A failure puts the old bytes back; a start after a
// kill puts them back from the journal (RecoverCutShortWrites), so the file
// is whole old or whole new.
//
// Only a plain file is replaced: a name that is a named pipe, a device or a
// folder is refused without being opened.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct stat;

namespace runtime {

// Whether a process of this id runs, whoever's it is.
bool ProcessRuns(qint64 pid);

// The temporary file beside `target` that this process writes it through:
// the readable name, or the short one. A `tag` follows the name, for a
// writer whose temporary file must not be another writer's of that target
// in this process (".sublist.sdf.t3.<process id>.mirel-part").
QString TemporaryPathFor(const QString& target, bool shortName = false, const QString& tag = {});

// Whether a file name is one of Mirel's temporary files (of the file named
// `of`, when given) whose process no longer runs: a kill left it behind.
bool IsLeftTemporary(const QString& fileName, const QString& of = {});
// Removes such files from a folder; failures are ignored.
void RemoveLeftTemporaries(const QString& folder, const QString& of = {});

// A file as a write left it: what tells it from a file another program wrote.
struct FileState {
    unsigned long long device = 0, inode = 0;
    long long size = -1, seconds = 0, nanoseconds = 0;
    bool valid() const { return size >= 0; }
    bool operator==(const FileState&) const = default;
};

// What a caller may ask of one write, and what it learns of it.
struct WriteControl {
    // Asked right before the new text takes the file's place (the rename, or
    // the first byte written into the file itself): false leaves the file as
    // it is, and the write returns false with changedMeanwhile set.
    std::function<bool()> mayReplace;
    bool changedMeanwhile = false;
    // The file was written: it holds the new text, or after a failed write
    // in place its old text put back. `written` is its state then.
    bool touched = false;
    FileState written;
    // Said though the write worked: what of the old file the new one does
    // not keep (other names that keep the old text).
    QString notice;
};

// A file written to its temporary file and renamed over the target by
// commit(); until then the target stays as it was. The temporary file goes
// when the object does, unless committed.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target, const QString& tag = {});
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    // Syncs the bytes to the disk and renames the temporary file, then syncs
    // the folder. A failure of that last step leaves the new text in place
    // (replaced()), though perhaps not yet on the disk. `mayReplace`, when
    // given, is asked right before the rename; false keeps the old file
    // (changedMeanwhile()).
    bool commit(const std::function<bool()>& mayReplace = {});
    void cancel();
    // The system's reason for the last failure, and its error number.
    const QString& reason() const { return reason_; }
    int error() const { return error_; }
    // What of the old file the temporary file could not take, when open() failed for it.
    enum class NotKept { Nothing, Owner, Mode, Attributes };
    NotKept notKept() const { return notKept_; }
    bool replaced() const { return replaced_; }
    bool changedMeanwhile() const { return changedMeanwhile_; }
    // The new file as it reached the disk (valid once commit() synced it).
    const FileState& written() const { return written_; }
    // The temporary file while it is open, "" otherwise.
    QString temporaryPath() const;

private:
    bool fail(int error);
    bool failWith(int error, const QString& reason);
    bool takeOver(const struct stat& old);

    QString target_, tag_, temporaryName_;
    int fd_ = -1, folder_ = -1;
    int error_ = 0;
    QString reason_;
    NotKept notKept_ = NotKept::Nothing;
    bool replaced_ = false, changedMeanwhile_ = false;
    FileState written_;
};

// Writes the bytes over `path` as above. On failure returns false and sets
// *error to "Cannot write <path>: <reason>", followed for an in-place write
// by what became of the file.
bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* error);
bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* error,
                      WriteControl* control);

// The folders where writes in place keep their journals, in the order they
// are tried: the one the program sets (a folder of its own), then the user's
// own below the system's temporary folder. A folder that others may write or
// that is not the user's is passed over.
void SetJournalFolder(const QString& folder);
QStringList JournalFolders();

// What a start found of a write in place that a kill (or a power cut) ended.
struct CutShortWrite {
    enum Outcome {
        PutBack,  // the file holds its old text again
        Replaced, // the file is gone or another file took its name: left as it is
        Failed    // the old text could not be put back: the journal stays for the next start
    };
    QString target;
    Outcome outcome = PutBack;
    QString reason;  // why it failed
    QString journal; // where the old text stays
};
// Puts back the old text of every file whose journal in `folder` a process
// that no longer runs left. A file that holds its old text still is said
// nothing about; a journal cut short itself (its file was not yet touched)
// just goes.
std::vector<CutShortWrite> RecoverCutShortWrites(const QString& folder);

// The steps a write passes, for tests that hold a write between them (to
// let a second writer in, or to end the process there).
enum class WriteStep {
    Journalled,    // in place: the old bytes are on the disk in the journal
    BeforeReplace, // the new text is about to take the file's place
    InPlacePartly, // in place: the new bytes are written, not yet cut or synced
    InPlaceSynced, // in place: the new text is on the disk; the journal still stands
    Replaced       // the new text took the file's place
};
void SetWriteStepHook(std::function<void(WriteStep, const QString& target)> hook);

// Whether the path names a regular file (a link: what it points to), by the
// bytes the name keeps (NameOfBytes).
bool IsPlainFile(const QString& path);

} // namespace runtime
