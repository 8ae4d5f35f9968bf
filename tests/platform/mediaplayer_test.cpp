// The media player control on real files the tests write: opening, length,
// play, pause, stop, position reads and writes, and files that do not open.

#include "platform/MediaPlayer.h"
#include "support/FileBytes.h"
#include "support/FormFixture.h"
#include "support/FtpServer.h" // runEventsUntil
#include "support/MediaFiles.h"
#include "support/ProcessMaps.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

using platform::MediaPlayer;

// Each test gets its own temporary folder and a player named "MediaPlayer1" on the fixture's form.
// The player is declared after the folder, so it is destroyed before the folder and the files it
// may hold are removed.
struct MediaFixture : FormFixture {
    QTemporaryDir dir;
    MediaPlayer player{form, "MediaPlayer1"};

    // A failed write is only a non-fatal failure here; the path is still returned, so the test
    // goes on and fails again where the file is opened.
    QString wav(const QString& name, double seconds) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeWav(path, seconds));
        return path;
    }
    // Runs the event loop until the condition holds, for `ms` at the most.
    static bool waitFor(const std::function<bool()>& done, int ms = 5000) {
        return runEventsUntil(done, ms);
    }
    // Opens the file as the program does, then lets the player answer.
    void open(MediaPlayer& p, const QString& path) {
        p.setFileName(path);
        // This waits only for the opening to end, whether it worked or not, so files that do not
        // open use it too. After 5000 ms without an answer the test fails and names the path.
        EXPECT_TRUE(waitFor([&] { return !p.isOpening(); })) << path.toStdString();
    }
    void open(const QString& path) { open(player, path); }
};

TEST_F(MediaFixture, AFileOpensStoppedAtItsStartWithItsLength) {
    // A player that was never given a file reports Closed.
    EXPECT_EQ(player.playState(), MediaPlayer::Closed);
    const QString path = wav("tone.wav", 3.0);
    open(path);
    EXPECT_EQ(player.fileName(), path);
    EXPECT_TRUE(player.isOpen());
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_NEAR(player.duration(), 3.0, 0.05);
    EXPECT_EQ(player.currentPosition(), 0.0);
    EXPECT_FALSE(player.showsVideo()) << "the offscreen platform has no video";
}

TEST_F(MediaFixture, PlayAdvancesPauseHoldsStopKeepsThePlace) {
    open(wav("tone.wav", 5.0));
    player.play();
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    // This is an assertion, so a player whose position never moves stops the test here instead of
    // failing every later check.
    ASSERT_TRUE(waitFor([&] { return player.currentPosition() > 0.3; }))
        << "the position advances while playing";

    player.pause();
    EXPECT_EQ(player.playState(), MediaPlayer::Paused);
    // The first wait lets any position update still in flight land before the held place is read.
    // The second wait must then leave it within 0.001 s.
    QTest::qWait(100);
    const double held = player.currentPosition();
    QTest::qWait(200);
    EXPECT_NEAR(player.currentPosition(), held, 0.001) << "a paused player holds its place";
    // The pause has to come well before the 5 s end; otherwise a position that stopped at the end
    // would also look held.
    EXPECT_LT(held, 4.0);

    player.play();
    // Moving past held + 0.2 shows that play resumed from the paused place.
    ASSERT_TRUE(waitFor([&] { return player.currentPosition() > held + 0.2; }));
    player.stop();
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    QTest::qWait(100);
    const double stopped = player.currentPosition();
    QTest::qWait(200);
    EXPECT_NEAR(player.currentPosition(), stopped, 0.001);
}

TEST_F(MediaFixture, PositionsAreClampedToTheFileAndReadBackAsWritten) {
    open(wav("tone.wav", 4.0));
    struct Case {
        double asked, expected;
    };
    // Positions inside the file read back as written, -2.0 clamps to 0 and 60.0 clamps to the 4 s
    // length. Each one is read at once, to 0.001, and again after the seek, to 0.03.
    for (const Case c : {Case{1.5, 1.5}, Case{-2.0, 0.0}, Case{3.25, 3.25}, Case{60.0, 4.0}}) {
        player.setCurrentPosition(c.asked);
        EXPECT_NEAR(player.currentPosition(), c.expected, 0.001) << c.asked << " at once";
        QTest::qWait(200); // the player gets there
        EXPECT_NEAR(player.currentPosition(), c.expected, 0.03) << c.asked << " after the seek";
    }
}

TEST_F(MediaFixture, PlayingToTheEndStopsThereAndPlayStartsAgain) {
    open(wav("short.wav", 0.6));
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.playState() == MediaPlayer::Stopped; }));
    EXPECT_NEAR(player.currentPosition(), 0.6, 0.05);
    EXPECT_TRUE(player.isOpen()) << "the file stays open at its end";

    player.play();
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    // If play at the end did not rewind, the position would stay near 0.6 and fail this check.
    EXPECT_LT(player.currentPosition(), 0.3) << "play at the end starts from the beginning";
}

TEST_F(MediaFixture, AFileThatDoesNotOpenKeepsItsNameAndIgnoresTheTransport) {
    // Two cases: bytes that are no media under a video name, and a name with no file behind it.
    const QString garbage = dir.filePath("movie.avi");
    writeFileAt(garbage, "not a film");
    for (const QString& path : {garbage, dir.filePath("missing.wav")}) {
        open(path);
        EXPECT_EQ(player.fileName(), path);
        EXPECT_FALSE(player.isOpen()) << path.toStdString();
        EXPECT_EQ(player.playState(), MediaPlayer::Closed);
        EXPECT_EQ(player.duration(), 0.0);
        player.play();
        // Neither play nor a seek may move a player that has no open file.
        player.setCurrentPosition(2.0);
        EXPECT_EQ(player.playState(), MediaPlayer::Closed);
        EXPECT_EQ(player.currentPosition(), 0.0);
    }
}

TEST_F(MediaFixture, ANewFileReplacesTheOldAndAnEmptyNameCloses) {
    open(wav("long.wav", 6.0));
    // The next file must start at 0 and not carry over the 5.0 s place.
    player.setCurrentPosition(5.0);
    open(wav("short.wav", 2.0));
    EXPECT_TRUE(player.isOpen());
    EXPECT_NEAR(player.duration(), 2.0, 0.05);
    EXPECT_EQ(player.currentPosition(), 0.0);

    // The empty name is checked with no wait, so closing has to happen within the call.
    player.setFileName(QString());
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.fileName(), "");
    EXPECT_EQ(player.duration(), 0.0);
}

TEST_F(MediaFixture, AVideoOpensAndPlaysWithoutVideoOutputHeadless) {
    const QString path = dir.filePath("film.avi");
    ASSERT_TRUE(writeVideo(path, 2.0, 10, 64, 48));
    open(path);
    ASSERT_TRUE(player.isOpen());
    // Video length gets a wider margin (0.15 s) than the WAV files (0.05 s).
    EXPECT_NEAR(player.duration(), 2.0, 0.15);
    player.play();
    EXPECT_TRUE(waitFor([&] { return player.currentPosition() > 0.3; }));
}

// A player made but never given a file costs nothing of the playing library,
// the codecs or OpenGL; the first file brings them in.
TEST_F(MediaFixture, ThePlayingLibraryIsLoadedWithTheFirstFileOnly) {
    const QStringList libraries{QStringLiteral("libmpv"), QStringLiteral("libavcodec"),
                                QStringLiteral("mirel_media"), QStringLiteral("libQt6OpenGL")};
    showForm();
    // Showing the form and calling play with no file must not map any of these libraries.
    player.play();
    EXPECT_EQ(player.currentPosition(), 0.0);
    EXPECT_EQ(mappedLibraries(libraries), QStringList()) << "before any file";
    open(wav("tone.wav", 1.0));
    EXPECT_TRUE(player.isOpen());
    // Only three of the four names have to be mapped once a file is open.
    EXPECT_GE(mappedLibraries(libraries).size(), 3)
        << mappedLibraries(libraries).join(' ').toStdString();
}

TEST_F(MediaFixture, ASoundPlayerPlaysWithoutAVideoArea) {
    // Passing false as the third argument gives a player that shows no video even before a file is
    // opened.
    MediaPlayer sound(form, "MPlay", false);
    EXPECT_FALSE(sound.showsVideo());
    open(sound, wav("beep.wav", 1.0));
    ASSERT_TRUE(sound.isOpen());
    sound.play();
    EXPECT_TRUE(waitFor([&] { return sound.currentPosition() > 0.2; }));
}

} // namespace
