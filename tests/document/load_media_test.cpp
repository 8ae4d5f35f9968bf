// A media file given to LoadSubFile goes to the player, and a video's
// companion subtitle file is loaded in its place when the settings ask.

#include "document/Loader.h"
#include "document/frmMessageBox.h"
#include "platform/Grid.h"
#include "shell/frmControl.h"
#include "shell/frmSettings.h"
#include "support/FtpServer.h" // runEventsUntil
#include "support/MediaFiles.h"
#include "support/Printing.h"
#include "support/TestProgram.h"

#include <QDir>

namespace {

// One SubRip entry whose text "Companion" shows in the grid when a companion file was the one
// loaded.
const QByteArray OneEntry = "1\r\n00:00:01,000 --> 00:00:02,000\r\nCompanion\r\n";

class MediaLoad : public ::testing::Test {
protected:
    QString folder() { return t.folder() + "/Data/Files/"; }
    QString touch(const QString& name, const QByteArray& bytes = "x") {
        // Writes the file into the data-files folder and returns its path; the default content is
        // one byte.
        return t.writeDataFile("" + name, bytes);
    }
    void load(QString& name, int& format, bool progress = false) {
        int row = 1;
        // The name and format are passed by reference, so a load can rewrite both, as it does for
        // a companion subtitle.
        t->loader.LoadSubFile(name, format, row, false, progress, true);
    }
    void loadCompanions(bool on) {
        // Settings check box 10 turns companion loading on or off for the loads that follow.
        t->settings().Check7[10].setValue(on ? platform::CheckBox::Checked
                                             : platform::CheckBox::Unchecked);
    }
    TestProgram t;
};

TEST_F(MediaLoad, AMediaFileOpensInThePlayerAndLeavesTheDocument) {
    loadCompanions(false);
    QString name = folder() + "Movie.AVI", before = name;
    // A real one-second video at 25 frames per second is written, so the player can open it.
    ASSERT_TRUE(writeVideo(name, 1.0, 25, 64, 48));
    // A matching subtitle exists, but with companions off it must be left alone.
    touch("Movie.srt", OneEntry);
    int format = 0;
    load(name, format, true);
    PlayerTab& player = t.main().player;
    // The player opens the file asynchronously, so events are run for up to 5 seconds until it
    // reports open.
    ASSERT_TRUE(runEventsUntil([&] { return player.MediaPlayer1.isOpen(); }, 5000));
    // A media file loads nothing into the document: LoadOk is false, the name is unchanged and no
    // lines are added.
    EXPECT_FALSE(t->loader.LoadOk);
    EXPECT_EQ(name, before);
    EXPECT_EQ(t->doc.lineCount(), 0);
    EXPECT_EQ(t->players.mediaFileName(), before);
    EXPECT_EQ(t.main().tabMain.tab(), frmMain::TabPlayer);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(player.Command8[i].enabled()) << i;
    EXPECT_TRUE(player.Slider1.enabled());
    EXPECT_EQ(player.Label27.caption(), "Media Player [Stopped]");
    const QString log = t->control().Text1.text();
    for (const char* line : {"Media analiser started ... ", "Format:AVI", "  Length: 00:00:01,000",
                             "  Frames:  25 at 25.000 fps", "Reading finished.", "File closed."})
        EXPECT_TRUE(log.contains(line)) << line << " in " << log.toStdString();
    // The mouse pointer is back to the default once the media load ends.
    EXPECT_EQ(t->host.screen.mousePointer(), platform::Screen::PointerDefault);
}

TEST_F(MediaLoad, AVideosCompanionSubtitleIsLoadedWhenTheSettingsAskForIt) {
    loadCompanions(true);
    // Only movie.srt-like names should match. Each of these files differs from the video in
    // extension length or base name.
    touch("movie.rt", OneEntry);   // extension of two letters: the length differs
    touch("movie2.srt", OneEntry); // another name
    touch("movie.sami", OneEntry);
    const QString companion = touch("Movie.srt", OneEntry);
    QString name = touch("movie.avi");
    int format = 4; // a companion is always recognised
    // The companion found is Movie.srt, matched whatever the case. The name is rewritten to its
    // path.
    load(name, format);
    EXPECT_EQ(name, companion);
    // The format comes back as 9 although 4 was passed in, and the companion's text is in the
    // grid.
    EXPECT_EQ(format, 9);
    EXPECT_TRUE(t->loader.LoadOk);
    EXPECT_EQ(t->doc.grid().textMatrix(1, 3), " Companion");

    // Sound files and other videos get no companion.
    for (const char* media : {"movie.mp3", "movie.wmv"}) {
        QString other = touch(media);
        format = 0;
        load(other, format);
        // These names are not rewritten, so no companion replaced them even with the setting on.
        EXPECT_EQ(other, folder() + media);
        EXPECT_FALSE(t->loader.LoadOk) << media;
    }
}

TEST_F(MediaLoad, ACompanionAsksBeforeItReplacesAChangedDocument) {
    loadCompanions(true);
    touch("film.srt", OneEntry);
    QString name = touch("film.mpg");
    t->doc.FileChanged = true;
    int format = 0;
    // The companion load asks the unsaved-document question like any load. Cancel leaves the
    // document empty and still marked changed.
    t.reply(frmMessageBox::Cancel);
    load(name, format);
    EXPECT_FALSE(t->loader.LoadOk);
    EXPECT_EQ(t->doc.lineCount(), 0);
    EXPECT_TRUE(t->doc.FileChanged);
}

TEST_F(MediaLoad, CompanionSearch) {
    // The media check ignores the extension's case; ".mpeg" and ".srt" do not count as media.
    EXPECT_TRUE(Loader::IsMediaFile("a.WaV"));
    EXPECT_FALSE(Loader::IsMediaFile("a.mpeg"));
    EXPECT_FALSE(Loader::IsMediaFile("a.srt"));
    // With no file of the same base name, the search returns an empty path.
    EXPECT_EQ(Loader::FindCompanionSubtitle(folder() + "none.avi"), "");
    touch("clip.SUB", "x");
    touch("clip.txt", "x");
    EXPECT_EQ(Loader::FindCompanionSubtitle(folder() + "clip.avi"), folder() + "clip.SUB")
        << "the first in name order, whatever the case";
}

} // namespace
