// What a save keeps: Mirel's own write is no change on disk, a name that is no plain file is never
// opened, parts say what became of the files, and a start puts right a save a kill ended.

#include "document/frmMessageBox.h"
#include "fileio/frmFile.h"
#include "platform/Grid.h"
#include "runtime/SafeWrite.h"
#include "shell/Startup.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgram.h"

#include <QDir>
#include <dlfcn.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

static bool folderSyncFails = false, permissionsRefused = false;
template <typename F> static F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// This executable's fsync and fchmod stand before the system's, to fail where a test says.
extern "C" int fsync(int fd) {
    struct stat st {};
    const bool folder = folderSyncFails && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    return folder ? (errno = EIO, -1) : Next<int (*)(int)>("fsync")(fd);
}
extern "C" int fchmod(int fd, mode_t mode) {
    return permissionsRefused ? (errno = EPERM, -1)
                              : Next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

namespace {

// Root's right to read any file, set aside while it lives: a file of mode 0222 cannot be read.
struct WithoutReadOverride {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{}, now[2]{};
    WithoutReadOverride() {
        ::syscall(SYS_capget, &head, saved);
        now[0] = saved[0], now[1] = saved[1];
        now[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &head, now);
    }
    ~WithoutReadOverride() { ::syscall(SYS_capset, &head, saved); }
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
    // Parts of one length in SubRip, and Go.
    void go(const QStringList& names, const QString& length) {
        platform::Grid& list = t.main().partition.grid;
        list.setRows(int(names.size()) + 2);
        for (int r = 1; r <= names.size(); ++r)
            for (const auto& [col, text] : {std::pair{1, names[r - 1]}, std::pair{2, length}})
                list.setTextMatrix(r, col, text);
        t.main().partition.combo3.setListIndex(8);
        t.main().partition.command5.onClick();
    }
};

// A save whose folder did not reach the disk is told; the next asks the routine question only.
TEST_F(SaveKept, MirelsOwnWriteIsNoChangeOnDisk) {
    t.loadDataFile("film.srt", SubRip(3));
    t->doc.FileChanged = true;
    Message told, asked;
    folderSyncFails = true;
    EXPECT_FALSE(
        saveAs("film.srt", [&] { t.reply(frmMessageBox::Yes), t.reply(AnswerOk, &told); }));
    folderSyncFails = false;
    EXPECT_TRUE(told.text.contains("its folder did not reach the disk"));
    EXPECT_TRUE(saveAs("film.srt", [&] { t.reply(frmMessageBox::Yes, &asked); }));
    EXPECT_EQ(asked.title, "File exists");
    t->doc.grid().setTextMatrix(1, 3, " A line longer than any line of the old file");
    const mode_t mask = ::umask(022);
    permissionsRefused = ::chmod(QFile::encodeName(files() + "/film.srt").constData(), 0664) == 0;
    EXPECT_TRUE(saveAs("film.srt", [&] { t.reply(frmMessageBox::Yes, &asked); }));
    permissionsRefused = false, ::umask(mask);
}

// A named pipe is refused unopened (opening it would wait for good); a file the user may write but
// not read is asked about.
TEST_F(SaveKept, ANameThatIsNoPlainFileIsRefusedAndAnUnreadableFileIsAskedAbout) {
    t.loadDataFile("film.srt", SubRip(3));
    ASSERT_EQ(::mkfifo(QFile::encodeName(files() + "/pipe.srt").constData(), 0666), 0);
    const QByteArray locked = QFile::encodeName(t.writeDataFile("locked.srt", "theirs"));
    ASSERT_EQ(::chmod(locked.constData(), 0222), 0);
    Message told, asked;
    EXPECT_FALSE(saveAs("pipe.srt", [&] { t.reply(frmMessageBox::Ok, &told); }));
    EXPECT_TRUE(told.text.contains(files() + "/pipe.srt: it is a named pipe, not a plain file"));
    {
        WithoutReadOverride asAnyone;
        EXPECT_FALSE(saveAs("locked.srt", [&] { t.reply(frmMessageBox::No, &asked); }));
    }
    EXPECT_EQ(asked.title, "File exists");
    EXPECT_EQ(readBytes(QFile::decodeName(locked)), "theirs");
}

// A part over the open document's file says so; the document is then unsaved, and its next save
// asks the routine question, not about a change on disk.
TEST_F(SaveKept, APartOverTheOpenDocumentSaysSoAndLeavesTheDocumentUnsaved) {
    const QString big = t.loadDataFile("big.srt", SubRip(9));
    const QByteArray whole = readBytes(big);
    Message asked, again;
    t.reply(frmMessageBox::Yes, &asked);
    t.reply(frmMessageBox::Ok); // rows 5 to 9 are in no part
    go({"big", "cd2"}, "00:00:02,000");
    EXPECT_TRUE(asked.text.contains(big + " is the file of the open document"));
    EXPECT_TRUE(t->doc.FileChanged);
    EXPECT_TRUE(saveAs("big.srt", [&] { t.reply(frmMessageBox::Yes, &again); }));
    EXPECT_EQ(again.title, "File exists");
    EXPECT_EQ(readBytes(big), whole);
}

// Part 3 of 7 does not fit the disk: the message names the parts written, those not written and
// the old files still there.
TEST_F(SaveKept, APartSetThatFailsAtPart3SaysWhatWasWrittenAndWhatRemains) {
    t.loadDataFile("film.srt", SubRip(7));
    t->doc.grid().setTextMatrix(3, 3, QString(3000, 'x'));
    const QStringList names = {"p1", "p2", "p3", "p4", "p5", "p6", "p7"};
    for (const QString& name : names) {
        t.writeDataFile(name + ".srt", "old");
        t.reply(frmMessageBox::Yes); // replace it
    }
    Message failed, told;
    t.reply(frmMessageBox::Ok, &failed);
    t.reply(frmMessageBox::Ok, &told);
    const FileSizeLimit limit(1000); // till the test ends: only reads follow
    go(names, "00:00:01,000");
    EXPECT_TRUE(failed.text.contains(files() + "/p3.srt: File too large"));
    EXPECT_EQ(told.text, "Parts written: p1.srt, p2.srt. \rParts not written: p3.srt, p4.srt, "
                         "p5.srt, p6.srt, p7.srt. \rFiles of those names that remain as they were "
                         "before: p3.srt, p4.srt, p5.srt, p6.srt, p7.srt.");
    EXPECT_EQ(readBytes(files() + "/p3.srt"), "old");
}

// A save into the file itself (a new file cannot take its permissions) that a kill ended after
// its new bytes, before its new length: the next start puts the old text back and says so.
TEST_F(SaveKept, ASaveIntoTheFileThatAKillEndedIsPutRightAtTheNextStart) {
    const QString film = t.writeDataFile("film.srt", SubRip(30));
    const QByteArray old = readBytes(film);
    ASSERT_EQ(::chmod(QFile::encodeName(film).constData(), 0664), 0);
    if (::fork() == 0) {
        runtime::SetJournalFolder(t.folder() + "/System/Journals");
        permissionsRefused = true;
        ::umask(022);
        runtime::SetWriteStepHook([](runtime::WriteStep step, const QString&) {
            if (step == runtime::WriteStep::InPlacePartly) _exit(0);
        });
        _exit(runtime::ReplaceFileWhole(film, SubRip(2, "New"), nullptr));
    }
    int status = -1;
    ::wait(&status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended inside the write";
    ASSERT_TRUE(readBytes(film).startsWith(SubRip(2, "New"))) << "the kill left the file mixed";
    Message told;
    t.reply(frmMessageBox::Ok, &told);
    t->shell.CommandLine = film;
    Main(t.program());
    EXPECT_EQ(readBytes(film), old);
    EXPECT_TRUE(told.text.contains(MessageWindow::Verbatim(film) + ": its old text was put back."));
    EXPECT_EQ(t->doc.lineCount(), 30);
}

} // namespace
