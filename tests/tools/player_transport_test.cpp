// The Player tab's transport on a real sound opened through the loader:
// play, pause, stop, the step buttons, the slider and the play timer, and
// what the transport does with no media open. The player as a user meets it:
// the chooser offers the video files the player plays, and the slider moves
// media of any length.

#include "fileio/frmFile.h"
#include "platform/Application.h"
#include "player_fixture.h"
#include "shell/frmControl.h"
#include "support/FileBytes.h"
#include "support/ListItems.h"
#include "window_steps.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <sys/stat.h>

namespace {

using platform::MediaPlayer;

// Tests drive the Player tab through a fixture: they open a generated sound, press transport
// buttons by index into Command8, then check the media player's state, the status caption in
// Label27, the clock field and slider, and the macro code last reported. PlayerTransport adds only
// press; PlayerReach adds nothing to PlayerFixture. The clock field refreshes on ticks of
// timPlayer, so tests tick it by hand after the position has moved. Several tests wait on real
// playback with waitFor, and the slow-share test runs its own event loop with a fallback exit.
struct PlayerTransport : PlayerFixture {
    // Clicks the transport button at that index; the indexes come from PlayerTab constants such as
    // Play, Pauze, Stop, Back and Forward.
    void press(int button) { player().Command8[button].click(); }
};

TEST_F(PlayerTransport, OpeningASoundEnablesTheTransportAndSizesTheSlider) {
    // Before any media is open, all six transport buttons start disabled.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(player().Command8[i].enabled()) << i;
    const QString path = openSound(160.0);
    EXPECT_TRUE(media().isOpen());
    EXPECT_EQ(t->players.mediaFileName(), path);
    EXPECT_NEAR(t->players.mediaDuration(), 160.0, 0.1);
    // The slider counts whole seconds, so a 160-second sound gives a maximum of 160.
    EXPECT_EQ(player().Slider1.max(), 160) << "one step is a second";
    EXPECT_TRUE(player().Slider1.enabled());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(player().Command8[i].enabled()) << i;
    EXPECT_EQ(t.main().tabMain.tab(), frmMain::TabPlayer);
    EXPECT_EQ(player().Label27.caption(), "Media Player [Stopped]");
}

TEST_F(PlayerTransport, PlayPauseAndStopDriveThePlayerAndTheClockFollowsIt) {
    openSound(5.0);
    // Filling the script lines first lets the test show that Play clears every one of them.
    for (platform::Label& line : script().Label23)
        line.setCaption("old line");
    press(PlayerTab::Play);
    // reported() gives the macro code of the last action: Play is expected to report 601, Pauze
    // 604 and Stop 602.
    EXPECT_EQ(reported(), 601);
    EXPECT_EQ(media().playState(), MediaPlayer::Playing);
    EXPECT_TRUE(player().timPlayer.enabled());
    EXPECT_EQ(player().Label27.caption(), "Media Player [Running]");
    EXPECT_TRUE(player().Command8[PlayerTab::ClipIt].enabled());
    EXPECT_TRUE(player().Command8[PlayerTab::Pauze].enabled());
    EXPECT_EQ(t.main().tabClipboard.tab(), frmMain::TabScriptPlayer);
    for (platform::Label& line : script().Label23)
        EXPECT_EQ(line.caption(), "");

    // Real playback must pass 0.3 s before the tick, since the clock field takes the player's
    // position only when the timer ticks.
    ASSERT_TRUE(waitFor([&] { return media().currentPosition() > 0.3; }));
    player().timPlayer.tick();
    // A string comparison works here because the fixed-width HH:MM:SS,mmm form sorts in the same
    // order as the times it shows.
    EXPECT_GE(player().txtDuration.text(), QString("00:00:00,300")) << "the clock shows the player";
    // The slider holds whole seconds, so it may trail the exact position by up to one.
    EXPECT_NEAR(player().Slider1.value(), media().currentPosition(), 1.0) << "to the second";

    press(PlayerTab::Pauze);
    EXPECT_EQ(reported(), 604);
    EXPECT_EQ(media().playState(), MediaPlayer::Paused);
    EXPECT_EQ(player().Label27.caption(), "Media Player [Paused]");

    press(PlayerTab::Stop);
    EXPECT_EQ(reported(), 602);
    EXPECT_EQ(media().playState(), MediaPlayer::Stopped);
    EXPECT_EQ(media().currentPosition(), 0.0);
    EXPECT_EQ(player().Label27.caption(), "Media Player [Stopped]");
    EXPECT_FALSE(player().Command8[PlayerTab::ClipIt].enabled());
    EXPECT_FALSE(player().Command8[PlayerTab::Pauze].enabled());
    // Stop leaves the timer enabled, so the tick after it shows the position reset to zero.
    EXPECT_TRUE(player().timPlayer.enabled()) << "the play timer keeps running";
    player().timPlayer.tick();
    EXPECT_EQ(player().txtDuration.text(), "00:00:00,000");
}

// The step buttons have no macro command: recording them records nothing.
TEST_F(PlayerTransport, StepsGoASecondAtATimeNeverBeforeTheStartAndReportNothing) {
    openSound(10.0);
    press(PlayerTab::Stop);
    // forgetAction clears the last report, so the -1 checked later shows that the steps reported
    // nothing.
    forgetAction();
    press(PlayerTab::Forward);
    press(PlayerTab::Forward);
    EXPECT_NEAR(media().currentPosition(), 2.0, 0.001);
    press(PlayerTab::Back);
    EXPECT_NEAR(media().currentPosition(), 1.0, 0.001);
    press(PlayerTab::Back);
    press(PlayerTab::Back);
    // From 1.0 s, two Back presses would reach -1.0 s; the position must stop at 0.
    EXPECT_EQ(media().currentPosition(), 0.0);
    EXPECT_EQ(reported(), -1);
    player().timPlayer.tick();
    EXPECT_EQ(player().txtDuration.text(), "00:00:00,000");
}

TEST_F(PlayerTransport, WithNoMediaTheTransportSyncAndSliderDoNothing) {
    forgetAction();
    const QString caption = player().Label27.caption();
    // Each command is expected to run without failing even though nothing is open; the checks
    // after the loop show that none had an effect.
    for (const char* command : {"Player.Play", "Player.Stop", "Player.Clip", "Player.Pauze",
                                "Player.Step.Back", "Player.Step.Forward", "Script.Player.Sync"})
        EXPECT_TRUE(t->commands.run(command)) << command;
    // A whole drag with no media: button down, a scroll and button up.
    player().Slider1.onMouseDown(platform::LeftButton, 0, 0, 0);
    player().Slider1.onScroll();
    player().Slider1.onMouseUp(platform::LeftButton, 0, 0, 0);
    EXPECT_EQ(reported(), -1);
    EXPECT_FALSE(player().timPlayer.enabled());
    EXPECT_EQ(player().Label27.caption(), caption);
    // Clip with no media adds no entry to the clipboard list.
    EXPECT_EQ(clipboard().List1.listCount(), 0);
    EXPECT_EQ(player().txtDuration.text(), "00:00:00,000");
}

TEST_F(PlayerTransport, LoadingASubtitleFileStopsThePlayer) {
    openSound(5.0);
    press(PlayerTab::Play);
    ASSERT_TRUE(waitFor([&] { return media().currentPosition() > 0.1; }));
    // A one-cue SubRip file is loaded while the sound is still playing.
    mustLoad(t.program(),
             t.writeDataFile("film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n"));
    EXPECT_EQ(media().playState(), MediaPlayer::Stopped);
    EXPECT_EQ(media().currentPosition(), 0.0);
    EXPECT_EQ(player().Label27.caption(), "Media Player [Stopped]");
    EXPECT_TRUE(media().isOpen()) << "the media file stays open";
}

// Each move of the picture shows in the field and on the slider at once,
// and still once the player got there.
TEST_F(PlayerTransport, TheFieldAndTheSliderFollowEveryMoveOfThePicture) {
    openSound(10.0);
    // Each row gives a label for the failure message, an action, and the clock text expected both
    // straight after it and after the 150 ms wait.
    const struct {
        const char* move;
        std::function<void()> act;
        const char* field;
    } moves[] = {
        {">", [&] { press(PlayerTab::Forward); }, "00:00:01,000"},
        {"> again", [&] { press(PlayerTab::Forward); }, "00:00:02,000"},
        {"<", [&] { press(PlayerTab::Back); }, "00:00:01,000"},
        {"Sync",
         [&] {
             // A caption with two fraction digits is expected to come out in the field as 04,500.
             script().Label24.setCaption("00:00:04,50");
             script().Command41.onClick();
         },
         "00:00:04,500"},
        {"a new media file", [&] { openSound(5.0, "other.wav"); }, "00:00:00,000"},
        {"> on it", [&] { press(PlayerTab::Forward); }, "00:00:01,000"},
        {"a subtitle load", [&] { mustLoad(t.program(), t.writeDataFile("film.srt", SubRip(3))); },
         "00:00:00,000"},
        {"the line list's row 3",
         [&] {
             // List index 2 is the third row of the line list, expected to move the picture to
             // second 2.
             player().Label50.onClick();
             player().Combo1.setListIndex(2);
         },
         "00:00:02,000"},
        {"> from there", [&] { press(PlayerTab::Forward); }, "00:00:03,000"},
        {"File > New as it plays",
         [&] {
             press(PlayerTab::Play);
             // An ASSERT inside a lambda returns only from that lambda, so a failed wait does not
             // end the loop over the moves.
             ASSERT_TRUE(waitFor([&] { return media().currentPosition() > 0.3; }));
             t->commands.run("Menu.File.New");
         },
         "00:00:00,000"},
    };
    for (const auto& m : moves) {
        m.act();
        EXPECT_EQ(player().txtDuration.text().toStdString(), m.field) << m.move;
        QTest::qWait(150); // the player gets there
        EXPECT_EQ(player().txtDuration.text().toStdString(), m.field) << m.move;
        // mid(6, 2) takes the seconds digits: "00:00:04,500" gives "04", so the slider must hold
        // 4.
        EXPECT_EQ(player().Slider1.value(), QString(m.field).mid(6, 2).toInt()) << m.move;
        player().Command49[0].onClick(); // Set.Start takes the time of the picture
        // The entry Set.Start adds must end with the same time the field shows.
        EXPECT_TRUE(items().last().endsWith(m.field)) << m.move;
    }
    // The last move, File > New during playback, leaves the player stopped.
    EXPECT_EQ(player().Label27.caption(), "Media Player [Stopped]");
}

// Each file is told with the player's reason; the transport stays off.
TEST_F(PlayerTransport, AFileThePlayerCannotPlayIsToldAndTheTransportStaysOff) {
    const QString film = t.dataFilesPath("film.avi");
    ASSERT_TRUE(writeVideo(film, 2.0));
    QByteArray noise(3 * 1024 * 1024, '\0');
    // Fills 3 MiB with the top byte of each state of a linear congruential generator; the fixed
    // seed makes the noise the same on every run.
    quint32 x = 12345;
    for (char& c : noise)
        c = char((x = x * 1664525 + 1013904223) >> 24);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } files[] = {{"empty.avi", "", "unrecognized file format"},
                 {"cut.avi", readBytes(film).left(2000), "the file has no length"},
                 {"subtitles.avi", SubRip(8), "no audio or video data played"},
                 {"noise.avi", noise, "unrecognized file format"}};
    for (const auto& f : files) {
        // Each case starts from a playable sound, so the test shows that the failed open turns off
        // a transport that was on.
        openSound(3.0); // the file before plays
        const QString path = t.writeDataFile(f.name, f.bytes);
        Message told;
        // The next message is answered with OK and its text is kept in told.
        t.reply(AnswerOk, &told);
        loadSubFile(t.program(), path, 0, false, true, true);
        // The message may come after loadSubFile returns, so the test waits for it.
        EXPECT_TRUE(waitFor([&] { return !told.text.isEmpty(); })) << f.name;
        EXPECT_TRUE(told.text.contains("cannot be played: " + QString(f.reason)))
            << told.text.toStdString();
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(player().Command8[i].enabled()) << f.name << i;
        EXPECT_FALSE(player().Slider1.enabled()) << f.name;
        EXPECT_EQ(player().Label27.caption(), "Media Player [Cannot play]") << f.name;
        EXPECT_EQ(t->control().lblEnd.caption(), "Reading failure.") << f.name;
    }
}

struct PlayerReach : PlayerFixture {};

TEST_F(PlayerReach, ANamedPipeGivenOnTheCommandLineIsTold) {
    const QString pipe = t.dataFilesPath("live.avi");
    // mkfifo returns 0 on success; the pipe has no writer, so any blocking open of it would hang.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    t->shell.CommandLine = pipe;
    Message told;
    t.reply(AnswerOk, &told);
    QElapsedTimer clock;
    clock.start();
    t.main().load();
    // Under one second shows that loading did not wait on opening the pipe.
    EXPECT_LT(clock.elapsed(), 1000) << "nothing waits for the pipe";
    EXPECT_TRUE(waitFor([&] { return !told.text.isEmpty(); }));
    EXPECT_TRUE(told.text.contains("cannot be played: it is no file but a named pipe"))
        << told.text.toStdString();
    // No open is left pending after the pipe is refused.
    EXPECT_FALSE(media().isOpening());
}

// Reads of a slow share: the window goes on and says the file opens; Exit
// meanwhile ends the program at once.
TEST_F(PlayerReach, ASlowFileOpensWithoutHoldingTheWindowOrTheExit) {
    openSound(1.0); // the player has started
    const QString path = t.dataFilesPath("slow.wav");
    ASSERT_TRUE(writeWav(path, 2.0));
    // Each read is delayed by 300 ms, yet loadSubFile must return within 250 ms.
    media().setReadDelay(300);
    QElapsedTimer clock;
    clock.start();
    loadSubFile(t.program(), path);
    EXPECT_LT(clock.elapsed(), 250) << "the window is not held";
    EXPECT_EQ(player().Label27.caption(), "Media Player [Opening]");
    EXPECT_FALSE(player().Command8[PlayerTab::Play].enabled());
    // Opening finishes in the background; the wait allows up to 15 s.
    EXPECT_TRUE(waitFor([&] { return media().isOpen(); }, 15000));
    EXPECT_TRUE(player().Command8[PlayerTab::Play].enabled());

    // A 30-second read delay stands for a share that does not answer.
    media().setReadDelay(30000); // a share that does not answer
    t->shell.EndProgram = [] { platform::EndApplication(); };
    // Queued so that the load and the Exit click run inside the event loop started by exec below.
    QTimer::singleShot(0, [&] {
        clock.restart();
        loadSubFile(t.program(), path);
        t.main().mnuExit.click();
    });
    // After 8 s this ends the loop with code 1, so a hung Exit fails the check below instead of
    // blocking the test run.
    QTimer::singleShot(8000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    // The clock was restarted inside the queued call, so this measures the load and Exit alone.
    EXPECT_LT(clock.elapsed(), 1000) << "Exit waits for nothing";
    // The delay is reset so later tests read at full speed.
    media().setReadDelay(0);
}

// The type pane lists the video types and every file; choosing the video
// type with the mouse lists an .mp4, which then opens in the player.
TEST_F(PlayerReach, TheChooserOffersTheVideoTypesAndAllFiles) {
    t.main().load();
    const QString clip = t.dataFilesPath("clip.mp4");
    ASSERT_TRUE(writeVideo(clip, 1.0));
    t.writeDataFile("notes.xyz", "x");
    frmFile& chooser = t->fileChooser();
    chooser.show();
    window_steps::click(chooser.Label6);
    const QStringList types = itemsOf(chooser.List3);
    int video = -1;
    // Keeps the index of the last type entry that starts with "Video".
    for (int i = 0; i < types.size(); ++i)
        if (types[i].startsWith("Video")) video = i;
    ASSERT_GE(video, 0);
    for (const char* ext : {"*.mp4", "*.mkv", "*.webm", "*.mov", "*.avi", "*.mpg", "*.wmv"})
        EXPECT_TRUE(types[video].contains(ext)) << ext;
    EXPECT_EQ(types.last(), "All files (*.*)");
    // The real list widget is needed so the choice is made with a mouse click rather than by
    // setting the index.
    auto* list = qobject_cast<QListWidget*>(chooser.List3.widget());
    ASSERT_NE(list, nullptr);
    // Scrolling first puts the item's rectangle inside the viewport, where the click can reach it.
    list->scrollToItem(list->item(video));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(video)).center());
    // Lets the chooser handle the click and refill its file list before it is read.
    QApplication::processEvents();
    const QStringList files = itemsOf(chooser.File1);
    EXPECT_TRUE(files.contains("clip.mp4")) << files.join(", ").toStdString();
    EXPECT_FALSE(files.contains("notes.xyz"));
    chooser.hide();
    openMedia(clip);
    EXPECT_TRUE(media().isOpen());
    EXPECT_EQ(t->players.mediaFileName(), clip);
}

// Dragging the handle of a 30-second sound as it plays: the clock rests while
// the handle is held and shows the handle's time; let go, the player goes
// there and the clock runs again.
TEST_F(PlayerReach, TheSliderMovesMediaOfAnyLength) {
    openSound(30.0);
    platform::Slider& slider = player().Slider1;
    EXPECT_EQ(slider.max(), 30);
    frmMain& m = t.main();
    m.show();
    m.tabMain.setTab(frmMain::TabPlayer);
    player().Command8[PlayerTab::Play].click();
    QApplication::processEvents();
    QWidget* w = slider.widget();
    // The handle, at the start, is dragged to nine tenths of the way.
    const QPoint handle(5, w->height() / 2), there(w->width() * 9 / 10, w->height() / 2);
    ASSERT_TRUE(player().timPlayer.enabled()) << "the clock runs as it plays";
    QTest::mousePress(w, Qt::LeftButton, {}, handle);
    EXPECT_FALSE(player().timPlayer.enabled()) << "the clock rests while the handle is held";
    QTest::mouseMove(w, (handle + there) / 2);
    QTest::mouseMove(w, there);
    EXPECT_GT(slider.value(), 0);
    // The value is padded to two digits, so a value of 27 is expected to read "00:00:27,000".
    EXPECT_EQ(slider.text(), QString("00:00:%1,000").arg(slider.value(), 2, 10, QLatin1Char('0')));
    EXPECT_EQ(QToolTip::text(), slider.text()) << "the tip shows where the handle is";
    EXPECT_EQ(player().txtDuration.text(), slider.text());
    QTest::mouseRelease(w, Qt::LeftButton, {}, there);
    // On release the player seeks to the slider's second, to within 0.05 s.
    EXPECT_NEAR(media().currentPosition(), slider.value(), 0.05);
    EXPECT_TRUE(player().timPlayer.enabled());
    m.hide();
}

} // namespace
