#include "runtime/SafeWrite.h"

#include "runtime/Strings.h"
#include "runtime/TextFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace runtime {

namespace {

const QString kMark = QStringLiteral(".mirel-part");
const QString kJournalMark = QStringLiteral(".mirel-journal");
const QByteArray kJournalMagic = QByteArrayLiteral("Mirel journal 1\n");
// The access control list a file system keeps as an attribute.
const char* const kAccessAcl = "system.posix_acl_access";

QString& JournalFolderSetting() {
    static QString folder;
    return folder;
}

std::function<void(WriteStep, const QString&)>& StepHook() {
    static std::function<void(WriteStep, const QString&)> hook;
    return hook;
}

void Step(WriteStep step, const QString& target) {
    if (const auto& hook = StepHook()) hook(step, target);
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray Native(const QString& path) {
    return BytesOfName(path);
}

bool Fail(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

QString CannotWrite(const QString& path, const QString& reason) {
    return English("Cannot write %1: %2").arg(path, reason);
}

FileState StateOf(const struct stat& st) {
    FileState state;
    state.device = static_cast<unsigned long long>(st.st_dev);
    state.inode = static_cast<unsigned long long>(st.st_ino);
    state.size = static_cast<long long>(st.st_size);
    state.seconds = static_cast<long long>(st.st_mtim.tv_sec);
    state.nanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
    return state;
}

FileState StateOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? StateOf(st) : FileState{};
}

// What a name is when it is no plain file; "" for a plain file.
QString NotPlain(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISFIFO(mode)) return English("it is a named pipe, not a plain file");
    if (S_ISDIR(mode)) return SystemReason(EISDIR);
    if (S_ISSOCK(mode)) return English("it is a socket, not a plain file");
    return English("it is a device, not a plain file");
}

// The file a write replaces: a symbolic link's target, so that the link
// stays a link.
QString Resolved(const QString& path) {
    struct stat st {};
    if (::lstat(Native(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    const QString target = CanonicalName(path);
    return target.isEmpty() ? QFileInfo(path).symLinkTarget() : target;
}

// Writes all bytes at `at`, or at the file's position when `at` is negative.
// A device that takes only part of them is asked for the rest, so that the
// refusal that follows carries the system's reason in errno.
bool WriteLoop(int fd, const char* data, qint64 size, qint64 at = -1) {
    while (size > 0) {
        const ssize_t n =
            at < 0 ? ::write(fd, data, size_t(size)) : ::pwrite(fd, data, size_t(size), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= n;
        if (at >= 0) at += n;
    }
    return true;
}

bool ReadAll(int fd, QByteArray& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    bytes.resize(qsizetype(st.st_size));
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break; // it got shorter while being read
        done += n;
    }
    bytes.truncate(done);
    return true;
}

// A new directory entry reaches the disk with its folder; 0 or the error
// number of a sync that failed. A file system that syncs no folders, or a
// folder the user may not read (opened only to name files in it), is no
// failure.
int SyncFolder(int folder) {
    return ::fsync(folder) == 0 || errno == EINVAL || errno == EROFS || errno == EBADF ? 0 : errno;
}

// The stem of the short name of a temporary file, for a name too long to be
// part of one: "mirel-" and twelve hex digits of a hash of the name.
QString ShortStem(const QString& fileName) {
    const QByteArray hash =
        QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("mirel-") + QString::fromLatin1(hash);
}

// A new file that no one else made: a file of that name (left by an ended
// process that had this process's id) is removed first. The name is taken
// in `folder`, so that only the name, not the whole path, must fit the
// system's limits.
int CreateNew(int folder, const QString& name, mode_t mode) {
    const QByteArray native = Native(name);
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::openat(folder, native.constData(), flags, mode);
    if (fd >= 0 || errno != EEXIST || ::unlinkat(folder, native.constData(), 0) != 0) return fd;
    return ::openat(folder, native.constData(), flags, mode);
}

// The names of a file's extended attributes; false when they cannot be listed.
bool AttributeNames(const QByteArray& path, QList<QByteArray>& names) {
    names.clear();
    QByteArray list;
    for (;;) {
        const ssize_t size = ::listxattr(path.constData(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP || errno == ENOSYS; // a file system without any
        list.resize(size);
        const ssize_t got = ::listxattr(path.constData(), list.data(), size_t(list.size()));
        if (got >= 0) {
            list.truncate(got);
            break;
        }
        if (errno != ERANGE) return false; // ERANGE: one was added meanwhile
    }
    for (const QByteArray& name : list.split('\0'))
        if (!name.isEmpty()) names << name;
    return true;
}

// The old file's access control list and user attributes, on the new file;
// an access control list that the folder's default gave the new file goes
// when the old file had none, so that no one gains or loses a right.
bool CopyAttributes(const QByteArray& from, int to) {
    QList<QByteArray> names;
    if (!AttributeNames(from, names)) return false;
    bool acl = false;
    for (const QByteArray& name : names) {
        if (name == kAccessAcl)
            acl = true;
        else if (!name.startsWith("user."))
            continue;
        QByteArray value;
        ssize_t size = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        if (size >= 0) {
            value.resize(size);
            size = ::getxattr(from.constData(), name.constData(), value.data(), size_t(size));
        }
        if (size < 0 || ::fsetxattr(to, name.constData(), value.constData(), size_t(size), 0) != 0)
            return false;
    }
    return acl || ::fremovexattr(to, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
}

} // namespace

// EPERM: the process is another user's.
bool ProcessRuns(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

QString TemporaryPathFor(const QString& target, bool shortName, const QString& tag) {
    const QFileInfo info(target);
    QString stem = shortName ? ShortStem(info.fileName()) : info.fileName();
    if (!tag.isEmpty()) stem += QLatin1Char('.') + tag;
    return info.path() + QStringLiteral("/.") + stem + QLatin1Char('.') +
           QString::number(QCoreApplication::applicationPid()) + kMark;
}

bool IsLeftTemporary(const QString& fileName, const QString& of) {
    static const QRegularExpression temporary(
        QStringLiteral("^\\.(.+)\\.([0-9]{1,10})\\.mirel-part$"));
    const QRegularExpressionMatch match = temporary.match(fileName);
    if (!match.hasMatch()) return false;
    if (!of.isEmpty() && match.captured(1) != of && match.captured(1) != ShortStem(of))
        return false;
    return !ProcessRuns(match.captured(2).toLongLong());
}

void RemoveLeftTemporaries(const QString& folder, const QString& of) {
    QDir dir(folder);
    const QStringList names =
        dir.entryList({QLatin1Char('*') + kMark}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (IsLeftTemporary(name, of)) dir.remove(name);
}

ReplacingFile::ReplacingFile(const QString& target, const QString& tag)
    : target_(Resolved(target)), tag_(tag) {}

ReplacingFile::~ReplacingFile() {
    cancel();
}

QString ReplacingFile::temporaryPath() const {
    if (temporaryName_.isEmpty()) return {};
    return QFileInfo(target_).path() + QLatin1Char('/') + temporaryName_;
}

bool ReplacingFile::fail(int error) {
    return failWith(error, SystemReason(error));
}

bool ReplacingFile::failWith(int error, const QString& reason) {
    error_ = error;
    reason_ = reason;
    return false;
}

// The readable name first; a name too long to be part of it takes the short
// one. A file the user may not write is not replaced, though its folder
// allows it, and a name that is no plain file is not replaced at all.
bool ReplacingFile::open() {
    cancel();
    notKept_ = NotKept::Nothing;
    replaced_ = changedMeanwhile_ = false;
    written_ = {};
    const QFileInfo target(target_);
    RemoveLeftTemporaries(target.path(), target.fileName());
    struct stat old {};
    const bool existing = ::stat(Native(target_).constData(), &old) == 0;
    if (existing && !S_ISREG(old.st_mode)) return failWith(EINVAL, NotPlain(old.st_mode));
    if (existing && ::access(Native(target_).constData(), W_OK) != 0) return fail(errno);
    const QByteArray folder = Native(target.path());
    folder_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0 && errno == EACCES)
        folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return fail(errno);
    // The new text is never open to more users than the old one was.
    const mode_t mode = existing ? old.st_mode & 0777 : 0666;
    for (const bool shortName : {false, true}) {
        temporaryName_ = QFileInfo(TemporaryPathFor(target_, shortName, tag_)).fileName();
        fd_ = CreateNew(folder_, temporaryName_, mode);
        if (fd_ >= 0 || errno != ENAMETOOLONG) break;
    }
    if (fd_ < 0) {
        const int error = errno;
        temporaryName_.clear();
        return fail(error);
    }
    if (!existing || takeOver(old)) return true;
    const int error = errno;
    cancel();
    return fail(error);
}

// The temporary file takes the old file's owner, group, attributes and
// permissions, which the rename hands on to the target. A change of owner
// (only root may give a file away) comes first, since it clears the
// set-user-id bits; the permissions come last, since an access control list
// set after them would change them.
bool ReplacingFile::takeOver(const struct stat& old) {
    struct stat now {};
    if (::fstat(fd_, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd_, old.st_uid, old.st_gid) != 0) {
        notKept_ = NotKept::Owner;
        return false;
    }
    if (!CopyAttributes(Native(target_), fd_)) {
        notKept_ = NotKept::Attributes;
        return false;
    }
    const mode_t mode = old.st_mode & 07777;
    if (::fchmod(fd_, mode) == 0) return true;
    const int error = errno;
    if (::fstat(fd_, &now) == 0 && (now.st_mode & 07777) == mode) return true;
    notKept_ = NotKept::Mode;
    errno = error;
    return false;
}

bool ReplacingFile::write(const char* data, qint64 size) {
    if (fd_ < 0) return fail(EBADF);
    return WriteLoop(fd_, data, size) || fail(errno);
}

bool ReplacingFile::commit(const std::function<bool()>& mayReplace) {
    if (fd_ < 0) return fail(EBADF);
    if (::fsync(fd_) != 0) return fail(errno);
    written_ = StateOf(fd_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    Step(WriteStep::BeforeReplace, target_);
    if (mayReplace && !mayReplace()) {
        changedMeanwhile_ = true;
        return failWith(0, English("it was changed on disk meanwhile"));
    }
    const QByteArray name = Native(QFileInfo(target_).fileName());
    if (::renameat(folder_, Native(temporaryName_).constData(), folder_, name.constData()) != 0)
        return fail(errno);
    temporaryName_.clear();
    replaced_ = true;
    Step(WriteStep::Replaced, target_);
    if (const int error = SyncFolder(folder_)) return fail(error);
    return true;
}

void ReplacingFile::cancel() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporaryName_.isEmpty() && folder_ >= 0)
        ::unlinkat(folder_, Native(temporaryName_).constData(), 0);
    temporaryName_.clear();
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

namespace {

// Whether a file-size limit lets this process write up to `size` bytes; past
// it not even the old bytes could be put back.
bool WithinSizeLimit(qint64 size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(size) <= limit.rlim_cur;
}

// Whether the file's disk has room for it to grow to `size` bytes: the
// blocks it holds already (the last one is seldom full) count.
bool RoomOnDisk(int fd, qint64 size) {
    struct statvfs disk {};
    struct stat st {};
    if (::fstatvfs(fd, &disk) != 0 || ::fstat(fd, &st) != 0 || disk.f_frsize == 0)
        return true; // unknown: the write will tell
    const double block = double(disk.f_frsize);
    const double needed = std::ceil(double(size) / block) * block - double(st.st_blocks) * 512.0;
    const auto blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    return needed <= 0 || double(blocks) * block >= needed;
}

// Room for `size` bytes before any byte changes; 0 or the refusal's error
// number. The file keeps its length, so that a kill before the first byte
// leaves it as it was; a refusal that took part of the room gives it back.
// A file system that reserves no room is asked whether it has the room.
int Reserve(int fd, qint64 oldSize, qint64 size) {
    if (!WithinSizeLimit(std::max(oldSize, size))) return EFBIG;
    if (size <= oldSize) return 0;
    int result = 0;
    do
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0 ? 0 : errno;
    while (result == EINTR);
    if (result == EOPNOTSUPP) return RoomOnDisk(fd, size) ? 0 : ENOSPC;
    if (result != 0) (void)::ftruncate(fd, off_t(oldSize));
    return result;
}

// The file's whole content, synced; 0 or the failure's error number. It is
// cut to its new length only once every byte is written.
int Overwrite(int fd, const QByteArray& bytes) {
    if (!WriteLoop(fd, bytes.constData(), bytes.size(), 0)) return errno;
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0) return errno;
    return 0;
}

// The old bytes again. What the failed write added past them goes first, so
// that nothing stands beyond the old length even when they cannot be written.
int PutBack(int fd, const QByteArray& old) {
    struct stat st {};
    int cut = 0;
    if (::fstat(fd, &st) == 0 && st.st_size > old.size() && ::ftruncate(fd, off_t(old.size())) != 0)
        cut = errno;
    const int back = Overwrite(fd, old);
    return back != 0 ? back : cut;
}

bool Holds(int fd, const QByteArray& bytes) {
    QByteArray now;
    return ReadAll(fd, now) && now == bytes;
}

quint64 ReadNumber(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint64>(bytes.constData() + at);
}

void AddNumber(QByteArray& bytes, quint64 value) {
    char field[8];
    qToLittleEndian(value, field);
    bytes.append(field, 8);
}

// The old bytes of a file written in place, kept on the disk until its new
// bytes are: the file's device and number, its old length and path, the old
// bytes, and a hash of all that, so that a journal cut short itself is known.
class Journal {
public:
    Journal() = default;
    ~Journal() {
        if (fd_ >= 0) ::close(fd_);
    }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // 0 or the error number of what failed; no journal is left then.
    int keep(const QString& target, int file, const QByteArray& old) {
        int result = ENOENT;
        for (const QString& folder : JournalFolders()) {
            result = keepIn(folder, target, file, old);
            if (result == 0) break;
        }
        return result;
    }
    int keepIn(const QString& folder, const QString& target, int file, const QByteArray& old) {
        if (folder.isEmpty()) return ENOENT;
        if (::mkdir(Native(folder).constData(), 0700) != 0 && errno != EEXIST) return errno;
        const int dir = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return errno;
        struct stat st {};
        if (::fstat(dir, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 0022) != 0 ||
            ::fstat(file, &st) != 0) {
            ::close(dir); // a folder someone else could change
            return EACCES;
        }
        path_ = folder + QLatin1Char('/') + ShortStem(target) + QLatin1Char('.') +
                QString::number(QCoreApplication::applicationPid()) + kJournalMark;
        fd_ = CreateNew(dir, QFileInfo(path_).fileName(), 0600);
        QByteArray head = kJournalMagic;
        const QByteArray name = Native(target);
        for (const quint64 n :
             {quint64(st.st_dev), quint64(st.st_ino), quint64(old.size()), quint64(name.size())})
            AddNumber(head, n);
        head += name;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(head);
        hash.addData(old);
        int result = 0;
        if (fd_ < 0 || !WriteLoop(fd_, head.constData(), head.size()) ||
            !WriteLoop(fd_, old.constData(), old.size()) ||
            !WriteLoop(fd_, hash.result().constData(), hash.result().size()) || ::fsync(fd_) != 0)
            result = errno;
        if (result == 0) result = SyncFolder(dir);
        ::close(dir);
        if (result != 0) drop();
        return result;
    }
    // The new bytes are on the disk: the journal goes. It is emptied first,
    // so that a folder that does not keep its removal puts back nothing.
    int drop() {
        if (fd_ < 0) return 0;
        int result = ::ftruncate(fd_, 0) == 0 && ::fsync(fd_) == 0 ? 0 : errno;
        if (::unlink(Native(path_).constData()) == 0) result = 0;
        ::close(fd_);
        fd_ = -1;
        return result;
    }
    // The journal stays for the next start.
    void leave() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    const QString& path() const { return path_; }

    // A journal's file and old bytes; false for one cut short or no journal.
    static bool Read(const QByteArray& bytes, QString& target, quint64& device, quint64& inode,
                     QByteArray& old) {
        constexpr qsizetype Hash = 32, Fields = 4 * 8;
        const qsizetype head = kJournalMagic.size() + Fields;
        if (bytes.size() < head + Hash || !bytes.startsWith(kJournalMagic)) return false;
        device = ReadNumber(bytes, kJournalMagic.size());
        inode = ReadNumber(bytes, kJournalMagic.size() + 8);
        const quint64 size = ReadNumber(bytes, kJournalMagic.size() + 16);
        const quint64 name = ReadNumber(bytes, kJournalMagic.size() + 24);
        if (name > quint64(bytes.size()) || size > quint64(bytes.size()) ||
            quint64(head) + name + size + Hash != quint64(bytes.size()))
            return false;
        const QByteArray body = bytes.left(bytes.size() - Hash);
        if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != bytes.right(Hash))
            return false;
        target = NameOfBytes(bytes.mid(head, qsizetype(name)));
        old = body.mid(head + qsizetype(name));
        return true;
    }

private:
    QString path_;
    int fd_ = -1;
};

QString InPlaceFailure(const QString& path, const QString& cause, int error,
                       const QString& outcome) {
    return English("%1. %2, so the save went into the file itself; %3")
        .arg(CannotWrite(path, SystemReason(error)), cause, outcome);
}

// Why a file is written in place: no temporary file can be made beside it,
// or none can take its owner, permissions or attributes. "" when it is not.
QString InPlaceCause(const ReplacingFile& file) {
    if (file.notKept() == ReplacingFile::NotKept::Owner)
        return English("Its owner or group cannot be given to a new file");
    if (file.notKept() == ReplacingFile::NotKept::Mode)
        return English("Its permissions cannot be given to a new file");
    if (file.notKept() == ReplacingFile::NotKept::Attributes)
        return English("Its access rights or attributes cannot be given to a new file");
    switch (file.error()) {
    case ENAMETOOLONG:
        return English("Its name is too long for a temporary file beside it");
    case EACCES:
    case EPERM:
        return English("Its folder cannot be written");
    default:
        return QString();
    }
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The old bytes are read first, so that a failure can put them back, and
// kept in a journal before the first byte changes, so that a start after a
// kill can.
bool WriteInPlace(const QString& path, const QString& shown, const QByteArray& bytes,
                  const QString& cause, QString* error, WriteControl& control) {
    const int fd = ::open(Native(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Fail(error, CannotWrite(shown, SystemReason(errno)));
    Journal journal;
    const auto failed = [&](int code, const QString& outcome) {
        ::close(fd);
        return Fail(error, InPlaceFailure(shown, cause, code, outcome));
    };
    const QString untouched = English("nothing in it was changed.");
    const auto changedMeanwhile = [&] {
        journal.drop();
        ::close(fd);
        control.changedMeanwhile = true;
        return Fail(error, CannotWrite(shown, English("it was changed on disk meanwhile")));
    };
    QByteArray old;
    if (!ReadAll(fd, old)) return failed(errno, untouched);
    // The room taken may change the file's time: the caller is asked before, and after it the
    // file must be as this write left it.
    if (control.mayReplace && !control.mayReplace()) return changedMeanwhile();
    if (const int refused = Reserve(fd, old.size(), bytes.size()))
        return failed(refused, untouched);
    const FileState reserved = StateOf(fd);
    if (const int refused = journal.keep(path, fd, old))
        return failed(refused, English("its old text could not be kept aside first (in %1), so "
                                       "nothing in it was changed.")
                                   .arg(JournalFolders().join(QStringLiteral(", "))));
    Step(WriteStep::Journalled, path);
    Step(WriteStep::BeforeReplace, path);
    struct stat named {};
    if (control.mayReplace &&
        (StateOf(fd) != reserved || ::stat(Native(path).constData(), &named) != 0 ||
         StateOf(named) != reserved))
        return changedMeanwhile();
    control.touched = true;
    int written = 0;
    if (!WriteLoop(fd, bytes.constData(), bytes.size(), 0)) {
        written = errno;
    } else {
        Step(WriteStep::InPlacePartly, path);
        if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0) written = errno;
    }
    if (written == 0) {
        Step(WriteStep::InPlaceSynced, path);
        control.written = StateOf(fd);
        const int dropped = journal.drop();
        ::close(fd);
        if (dropped == 0) return true;
        return Fail(error, English("%1. The file holds the new text, but the copy of its old "
                                   "text in %2 could not be removed: the next start puts the old "
                                   "text back.")
                               .arg(CannotWrite(shown, SystemReason(dropped)), journal.path()));
    }
    const int back = PutBack(fd, old);
    control.written = StateOf(fd);
    if (back == 0 || Holds(fd, old)) {
        journal.drop();
        return failed(written, back == 0 ? English("its old text was put back.") : untouched);
    }
    journal.leave();
    return failed(written, English("its old text could not be put back (%1), so the file may be "
                                   "damaged; its old text is kept in %2, and the next start puts "
                                   "it back.")
                               .arg(SystemReason(back), journal.path()));
}

} // namespace

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    return ReplaceFileWhole(path, bytes, error, nullptr);
}

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* error,
                      WriteControl* control) {
    WriteControl none;
    WriteControl& c = control ? *control : none;
    c.changedMeanwhile = c.touched = false;
    c.written = {};
    c.notice.clear();
    struct stat old {};
    const bool existing = ::stat(Native(path).constData(), &old) == 0;
    if (existing && !S_ISREG(old.st_mode))
        return Fail(error, CannotWrite(path, NotPlain(old.st_mode)));
    ReplacingFile file(path);
    if (file.open()) {
        const bool written =
            file.write(bytes.constData(), bytes.size()) && file.commit(c.mayReplace);
        c.changedMeanwhile = file.changedMeanwhile();
        c.touched = file.replaced();
        if (c.touched) c.written = file.written();
        if (c.touched && existing && old.st_nlink > 1)
            c.notice = English("%1 had other names (hard links), which keep its old text: it is a "
                               "file of its own now.")
                           .arg(path);
        if (written) return true;
        if (!file.replaced()) return Fail(error, CannotWrite(path, file.reason()));
        return Fail(error, English("%1. The file holds the new text, but its folder did not "
                                   "reach the disk: if the system stops before it does, the file "
                                   "may be lost or old again.")
                               .arg(CannotWrite(path, file.reason())));
    }
    const QString target = Resolved(path);
    const QString cause = InPlaceCause(file);
    if (cause.isEmpty() || !IsRegularFile(target))
        return Fail(error, CannotWrite(path, file.reason()));
    return WriteInPlace(target, path, bytes, cause, error, c);
}

void SetJournalFolder(const QString& folder) {
    JournalFolderSetting() = folder;
}

QStringList JournalFolders() {
    QStringList folders;
    if (!JournalFolderSetting().isEmpty()) folders << JournalFolderSetting();
    folders << QDir::tempPath() + QStringLiteral("/mirel-journals-") + QString::number(::geteuid());
    return folders;
}

namespace {

// One journal of an ended process: its file's old text back, unless the
// file holds it still or is another file now.
bool Recover(const QString& journalPath, CutShortWrite& told) {
    const int fd = ::open(Native(journalPath).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // Two Mirels starting at once: one recovers, the other passes.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    QByteArray bytes, old;
    quint64 device = 0, inode = 0;
    const bool whole = ReadAll(fd, bytes) && Journal::Read(bytes, told.target, device, inode, old);
    const auto done = [&](bool tell) {
        ::unlink(Native(journalPath).constData());
        ::close(fd);
        return tell;
    };
    if (!whole) return done(false); // cut short before its file was touched
    const int file = ::open(Native(told.target).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (file < 0 || ::fstat(file, &st) != 0 || quint64(st.st_dev) != device ||
        quint64(st.st_ino) != inode) {
        if (file >= 0) ::close(file);
        told.outcome = CutShortWrite::Replaced;
        return done(true);
    }
    if (Holds(file, old)) {
        ::close(file);
        return done(false);
    }
    const int back = Overwrite(file, old);
    ::close(file);
    if (back == 0) {
        told.outcome = CutShortWrite::PutBack;
        return done(true);
    }
    told.outcome = CutShortWrite::Failed;
    told.reason = SystemReason(back);
    told.journal = journalPath;
    ::close(fd);
    return true;
}

} // namespace

std::vector<CutShortWrite> RecoverCutShortWrites(const QString& folder) {
    static const QRegularExpression journal(
        QStringLiteral("^mirel-[0-9a-f]{12}\\.([0-9]{1,10})\\.mirel-journal$"));
    std::vector<CutShortWrite> found;
    if (folder.isEmpty()) return found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QLatin1Char('*') + kJournalMark}, QDir::Files)) {
        const QRegularExpressionMatch match = journal.match(name);
        if (!match.hasMatch() || ProcessRuns(match.captured(1).toLongLong())) continue;
        CutShortWrite told;
        if (Recover(dir.filePath(name), told)) found.push_back(told);
    }
    return found;
}

void SetWriteStepHook(std::function<void(WriteStep, const QString& target)> hook) {
    StepHook() = std::move(hook);
}

bool IsPlainFile(const QString& path) {
    return IsRegularFile(path);
}

} // namespace runtime
