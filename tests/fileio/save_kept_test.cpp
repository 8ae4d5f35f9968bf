// What a save keeps: Mirel's own write is no change on disk; a name that is no plain file, or a
// file the user may not read, is never replaced unasked; a part named as the open document and a
// part set that stops part way say what became of the files; a save into the file itself that a
// kill ended is put right by the next start.

#include "document/frmMessageBox.h"
#include "fileio/frmFile.h"
#include "platform/Grid.h"
#include "runtime/SafeWrite.h"
#include "runtime/TextFile.h"
#include "shell/Startup.h"
#include "support/FileSizeLimit.h"
#include "support/Printing.h"
#include "support/TestProgram.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// This executable's fsync and fchmod stand before the system's, to fail where a test says.
bool folderSyncFails = false, permissionsRefused = false;

template <typename F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {
int fsync(int fd) {
    struct stat st {};
    if (folderSyncFails && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return Next<int (*)(int)>("fsync")(fd);
}
int fchmod(int fd, mode_t mode) {
    if (!permissionsRefused) return Next<int (*)(int, mode_t)>("fchmod")(fd, mode);
    errno = EPERM;
    return -1;
}
} // extern "C"

namespace {

// Root's rights to read any file, set aside while it lives: a file of mode 0222 is then one the
// user may write but not read, as for anyone else.
struct WithoutReadOverride {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{}, now[2]{};
    bool active = false;
    WithoutReadOverride() {
        if (::syscall(SYS_capget, &head, saved) != 0) return;
        std::memcpy(now, saved, sizeof now);
        now[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active = ::syscall(SYS_capset, &head, now) == 0;
    }
    ~WithoutReadOverride() {
        if (active) ::syscall(SYS_capset, &head, saved);
    }
};

struct SaveKept : ::testing::Test {
    TestProgram t;
    QString files() { return QDir::cleanPath(t.folder() + "/Data/Files"); }

    // File > Save with a name typed into the chooser; `then` queues the answers to its questions.
    bool saveAs(const QString& name, const std::function<void()>& then = {}) {
        t.answer<frmFile>([=](frmFile& f) {
            f.txtFilename.setText(name);
            f.cmdActionClick(frmFile::Ok);
        });
        if (then) then();
        return t->fileCommands.MenuSaveSubFile();
    }
    // The partition list as typed, SubRip chosen, and Go pressed.
    void go(const QStringList& names, const QString& length) {
        platform::Grid& list = t.main().partition.grid;
        list.setRows(int(names.size()) + 2);
        for (int r = 1; r <= names.size(); ++r) {
            list.setTextMatrix(r, 0, QString::number(r));
            list.setTextMatrix(r, 1, names[r - 1]);
            list.setTextMatrix(r, 2, length);
        }
        t.main().partition.combo3.setListIndex(8);
        t.main().partition.command5.onClick();
    }
};

// A save whose folder did not reach the disk is told; the next save asks only the routine
// question: nobody else wrote the file.
TEST_F(SaveKept, MirelsOwnWriteIsNoChangeOnDisk) {
    const QString film = t.loadDataFile("film.srt", SubRip(3));
    t->doc.FileChanged = true;
    Message told, asked;
    folderSyncFails = true;
    EXPECT_FALSE(saveAs("film.srt", [&] {
        t.reply(frmMessageBox::Yes); // replace film.srt
        t.reply(frmMessageBox::Ok, &told);
    }));
    folderSyncFails = false;
    EXPECT_TRUE(told.text.contains("its folder did not reach the disk")) << told.text.toStdString();
    EXPECT_TRUE(saveAs("film.srt", [&] { t.reply(frmMessageBox::Yes, &asked); }));
    EXPECT_EQ(asked.title, "File exists") << asked.text.toStdString();
}

// A named pipe is refused without being opened (opening it would wait for a writer for good); a
// file the user may write but not read is asked about as any file that exists.
TEST_F(SaveKept, ANameThatIsNoPlainFileIsRefusedAndAnUnreadableFileIsAskedAbout) {
    t.loadDataFile("film.srt", SubRip(3));
    const QString pipe = files() + "/pipe.srt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    Message told;
    EXPECT_FALSE(saveAs("pipe.srt", [&] { t.reply(frmMessageBox::Ok, &told); }));
    EXPECT_TRUE(told.text.startsWith(pipe + " is not a plain file")) << told.text.toStdString();
    struct stat st {};
    EXPECT_TRUE(::stat(QFile::encodeName(pipe).constData(), &st) == 0 && S_ISFIFO(st.st_mode));

    const QString locked = t.writeDataFile("locked.srt", "theirs");
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0222), 0);
    WithoutReadOverride asAnyone;
    Message asked;
    EXPECT_FALSE(saveAs("locked.srt", [&] { t.reply(frmMessageBox::No, &asked); }));
    EXPECT_EQ(asked.title, "File exists");
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0644), 0);
    EXPECT_EQ(readBytes(locked), "theirs");
}

// A part written over the open document's file says so first; the document then counts as not
// saved, and its next save is Mirel's routine question, not a change on disk.
TEST_F(SaveKept, APartOverTheOpenDocumentSaysSoAndLeavesTheDocumentUnsaved) {
    const QString big = t.loadDataFile("big.srt", SubRip(9));
    const QByteArray whole = readBytes(big);
    Message asked, told, again;
    t.reply(frmMessageBox::Yes, &asked);
    t.reply(frmMessageBox::Ok, &told); // rows 5 to 9 are in no part
    go({"big", "cd2"}, "00:00:02,000");
    EXPECT_TRUE(asked.text.contains(big + " is the file of the open document"))
        << asked.text.toStdString();
    EXPECT_TRUE(t->doc.FileChanged);
    EXPECT_EQ(runtime::ReadTextFile(big).lines.size(), 8);
    EXPECT_TRUE(saveAs("big.srt", [&] { t.reply(frmMessageBox::Yes, &again); }));
    EXPECT_EQ(again.title, "File exists") << again.text.toStdString();
    EXPECT_EQ(readBytes(big), whole);
}

// Parts 1 and 2 are written, part 3 does not fit the disk: the message names every part written,
// every part not written and the old files still there.
TEST_F(SaveKept, APartSetThatFailsAtPart3SaysWhatWasWrittenAndWhatRemains) {
    t.loadDataFile("film.srt", SubRip(7));
    t->doc.grid().setTextMatrix(3, 3, QString(3000, 'x'));
    QStringList names;
    for (int k = 1; k <= 7; ++k) {
        names << QString("p%1").arg(k);
        t.writeDataFile(names.last() + ".srt", "old");
    }
    for (int k = 1; k <= 7; ++k)
        t.reply(frmMessageBox::Yes); // replace p<k>.srt
    Message failed, told;
    t.reply(frmMessageBox::Ok, &failed);
    t.reply(frmMessageBox::Ok, &told);
    {
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        go(names, "00:00:01,000");
    }
    EXPECT_TRUE(failed.text.contains(files() + "/p3.srt: File too large"))
        << failed.text.toStdString();
    EXPECT_EQ(told.text, "Parts written: p1.srt, p2.srt. \rParts not written: p3.srt, p4.srt, "
                         "p5.srt, p6.srt, p7.srt. \rFiles of those names that remain as they were "
                         "before: p3.srt, p4.srt, p5.srt, p6.srt, p7.srt.");
    EXPECT_TRUE(readBytes(files() + "/p2.srt").contains("Line 2"));
    EXPECT_EQ(readBytes(files() + "/p3.srt"), "old");
}

// A save into the file itself (a new file cannot take its permissions) that a kill ended between
// its new bytes and its new length: the next start puts the old text back, says so, and opens
// the file whole.
TEST_F(SaveKept, ASaveIntoTheFileThatAKillEndedIsPutRightAtTheNextStart) {
    const QString film = t.writeDataFile("film.srt", SubRip(30));
    const QByteArray old = readBytes(film);
    ASSERT_EQ(::chmod(QFile::encodeName(film).constData(), 0664), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        runtime::SetJournalFolder(t.folder() + "/System/Journals");
        permissionsRefused = true;
        ::umask(022);
        runtime::SetWriteStepHook([](runtime::WriteStep step, const QString&) {
            if (step == runtime::WriteStep::InPlacePartly) _exit(0);
        });
        runtime::WriteFileBytes(film, SubRip(2, "New"));
        _exit(1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended inside the write";
    ASSERT_TRUE(readBytes(film).startsWith(SubRip(2, "New"))) << "the kill left the file mixed";
    Message told;
    t.reply(frmMessageBox::Ok, &told);
    t->shell.CommandLine = film;
    Main(t.program());
    EXPECT_EQ(readBytes(film), old);
    EXPECT_TRUE(told.text.contains(MessageWindow::Verbatim(film) + ": its old text was put back."))
        << told.text.toStdString();
    EXPECT_EQ(t->doc.lineCount(), 30);
    t.main().hide();
}

} // namespace
