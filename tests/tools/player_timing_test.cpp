// Taking times from the Player tab: Clip it, Set.Start and Set.End as
// clipboard items, less the reaction delay when it is used; the delay
// measurement ticked by hand; the Stretch fields filled when the settings ask.

#include "player_fixture.h"
#include "shell/frmSettings.h"

namespace {

using platform::CheckBox;

// Player helpers: a five-second sound played and paused, the reaction delay used and set, and a
// position typed into the duration field before Clip it is pressed.
struct PlayerTiming : PlayerFixture {
    // A sound playing and paused, so that Clip it is there to press.
    void playAndPause() {
        openSound(5.0);
        player().Command8[PlayerTab::Play].click();
        player().Command8[PlayerTab::Pauze].click();
    }
    void useDelay(const QString& delay) {
        player().Check8.setValue(CheckBox::Checked);
        player().rtfDelay.setText(delay);
    }
    void clipAt(const QString& shown) {
        player().txtDuration.setText(shown);
        player().Command8[PlayerTab::ClipIt].click();
    }
    void autoSetStretch(bool on) {
        // Check7[8] in the settings decides whether Set.Start and Set.End also fill the Stretch
        // fields.
        t->settings().Check7[8].setValue(on ? CheckBox::Checked : CheckBox::Unchecked);
    }
};

TEST_F(PlayerTiming, ClipItTakesThePositionLessTheDelay) {
    struct Case {
        bool use;
        const char *delay, *shown, *item, *fieldAfter;
    };
    // With the delay used, the field keeps three digits: 1250 becomes 250, which taken from 60 s
    // gives 59,750, and 5 is written back as 005. Unused, both the field and the time stay as
    // typed. 500 ms from 0,200 stops at zero.
    const Case cases[] = {
        {false, "1250", "00:01:00,000", "00:01:00,000", "1250"},
        {true, "1250", "00:01:00,000", "00:00:59,750", "250"},
        {true, "5", "00:01:00,000", "00:00:59,995", "005"},
        {true, "500", "00:00:00,200", "00:00:00,000", "500"}, // never before the start
    };
    playAndPause();
    for (const Case& c : cases) {
        // Cleared each time, so the single item is numbered 1.
        clipboard().ClipboardCommand(ClipboardTab::Clear);
        if (c.use)
            useDelay(c.delay);
        else {
            player().Check8.setValue(CheckBox::Unchecked);
            player().rtfDelay.setText(c.delay);
        }
        clipAt(c.shown);
        EXPECT_EQ(items(), QStringList{QString("Added by player  1>") + c.item}) << c.delay;
        EXPECT_EQ(player().rtfDelay.text(), c.fieldAfter);
        EXPECT_EQ(reported(), 603);
    }
}

TEST_F(PlayerTiming, ItemsCarryTheirNumberAndTheNewestIsSelected) {
    playAndPause();
    clipAt("00:00:01,000");
    clipAt("00:00:02,000");
    player().txtDuration.setText("00:00:03,000");
    // Command49[0] is Set.Start and [1] Set.End. Both take the shown time, and their items share
    // one running number with Clip it's.
    player().Command49[0].onClick();
    EXPECT_EQ(reported(), 605);
    player().Command49[1].onClick();
    EXPECT_EQ(reported(), 606);
    EXPECT_EQ(items(),
              QStringList({"Added by player  1>00:00:01,000", "Added by player  2>00:00:02,000",
                           "True.Time.Start:3>00:00:03,000", "True.Time.End:4>00:00:03,000"}));
    // The newest item, index 3, is selected and shown in rtfClipBoard, and each clipboard button
    // from CopyB to Clear becomes enabled.
    EXPECT_EQ(clipboard().List1.listIndex(), 3);
    EXPECT_EQ(clipboard().rtfClipBoard.text(), "True.Time.End:4>00:00:03,000");
    for (int i = ClipboardTab::CopyB; i <= ClipboardTab::Clear; ++i)
        EXPECT_TRUE(clipboard().command4[i].enabled()) << i;
}

TEST_F(PlayerTiming, SetStartAndEndFillTheStretchToolWhenTheSettingsAsk) {
    playAndPause();
    EditorTab& editor = t.main().editor;
    editor.rtfStretchFirst.setText("untouched");
    autoSetStretch(false);
    player().txtDuration.setText("00:00:04,000");
    // With the setting off, Set.Start fills no Stretch field and leaves the editor on tab 0,
    // though it still adds item 1.
    player().Command49[0].onClick();
    EXPECT_EQ(editor.rtfStretchFirst.text(), "untouched");
    EXPECT_EQ(editor.SSTab3.tab(), 0);

    autoSetStretch(true);
    useDelay("250");
    player().txtDuration.setText("00:00:10,500");
    // With the setting on, 10,500 less the 250 ms delay goes into rtfStretchFirst, and the editor
    // switches to tab 1.
    player().Command49[0].onClick();
    EXPECT_EQ(editor.SSTab3.tab(), 1);
    EXPECT_EQ(editor.rtfStretchFirst.text(), "00:00:10,250");
    EXPECT_EQ(reported(), 605) << "Set.Start reports last";
    player().txtDuration.setText("00:42:00,000");
    player().Command49[1].onClick();
    EXPECT_EQ(editor.rtfStretchLast.text(), "00:41:59,750");
    // This is item 3: the two Set.Start presses made items 1 and 2.
    EXPECT_EQ(items().last(), "True.Time.End:3>00:41:59,750");
    EXPECT_EQ(reported(), 606);
}

// With no file open, or after one that failed, the field may show any time.
TEST_F(PlayerTiming, SetStartAndEndRefuseWithNoMediaOpen) {
    for (const bool failedOpen : {false, true}) {
        if (failedOpen) {
            // The second pass first plays a working sound and moves it forward. It then opens a
            // file that cannot play and waits for its message, after which the field is back at
            // zero.
            playAndPause();
            player().Command8[PlayerTab::Forward].click();
            Message unplayable;
            t.reply(AnswerOk, &unplayable);
            loadSubFile(t.program(), t.writeDataFile("broken.avi", "not a film"));
            ASSERT_TRUE(waitFor([&] { return !unplayable.text.isEmpty(); }));
            EXPECT_EQ(player().txtDuration.text(), "00:00:00,000");
        }
        for (int button : {0, 1}) {
            Message seen;
            t.reply(AnswerOk, &seen);
            // Both buttons refuse with the same message and add no item.
            player().Command49[button].onClick();
            EXPECT_EQ(seen.text, "No video or sound file is open in the player: there is no time "
                                 "to take.")
                << failedOpen;
        }
        EXPECT_EQ(items(), QStringList{}) << failedOpen;
    }
}

TEST_F(PlayerTiming, TheDelayMeasurementCountsTenMillisecondsATickAfterTheSound) {
    useDelay("500");
    PlayerTab& p = player();
    p.Label30.onClick();
    EXPECT_EQ(p.Label30.caption(), "Press!");
    EXPECT_EQ(p.rtfDelay.text(), "?");
    EXPECT_TRUE(p.Timer1.enabled());
    // Disabling the timer keeps the event loop in waitFor from ticking it, so every tick below is
    // one of the test's own.
    p.Timer1.setEnabled(false); // the ticks are counted here: the sound opens meanwhile
    EXPECT_TRUE(waitFor([&] { return p.MPlay.isOpen(); }));
    p.Timer1.setEnabled(true);
    // The sound starts on the 300th tick; from then on each tick adds 10 ms, so tick 301 shows 10
    // and tick 302 shows 20.
    for (int i = 0; i < 299; ++i)
        p.Timer1.tick();
    EXPECT_EQ(p.rtfDelay.text(), "?");
    EXPECT_EQ(p.MPlay.playState(), platform::MediaPlayer::Stopped) << "the sound waits";
    p.Timer1.tick();
    EXPECT_TRUE(p.MPlay.fileName().endsWith("/System/Sounds/mirel02.wav"));
    EXPECT_EQ(p.MPlay.playState(), platform::MediaPlayer::Playing) << "the sound plays";
    EXPECT_EQ(p.rtfDelay.text(), "?");
    p.Timer1.tick();
    EXPECT_EQ(p.rtfDelay.text(), "10");
    p.Timer1.tick();
    EXPECT_EQ(p.rtfDelay.text(), "20");
    // The second click is the user's press: it stops the timer and keeps the count.
    p.Label30.onClick();
    EXPECT_EQ(p.Label30.caption(), "Set");
    EXPECT_FALSE(p.Timer1.enabled());
    EXPECT_EQ(p.rtfDelay.text(), "20");

    p.Label30.onClick(); // again, and nobody presses
    // No press comes: after 1001 ticks the timer is off and the count stands at (1001 − 300) × 10
    // = 7010.
    for (int i = 0; i < 1001; ++i)
        p.Timer1.tick();
    EXPECT_FALSE(p.Timer1.enabled()) << "the measurement gives up";
    EXPECT_EQ(p.Label30.caption(), "Set");
    EXPECT_EQ(p.rtfDelay.text(), "7010");
    // Label62 sets the delay back to 500.
    p.Label62.onClick();
    EXPECT_EQ(p.rtfDelay.text(), "500");
}

TEST_F(PlayerTiming, UsingTheDelayEnablesItsFieldAndButtons) {
    PlayerTab& p = player();
    EXPECT_FALSE(p.rtfDelay.enabled());
    p.Check8.setValue(CheckBox::Checked);
    // Checking and unchecking each report an action. Grayed reports none, so the -1 left by
    // forgetAction stays.
    EXPECT_EQ(reported(), 609);
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&p.rtfDelay, &p.Label30, &p.Label62})
        EXPECT_TRUE(c->enabled()) << c->name().toStdString();
    p.Check8.setValue(CheckBox::Unchecked);
    EXPECT_EQ(reported(), 610);
    EXPECT_FALSE(p.Label30.enabled());
    forgetAction();
    p.Check8.setValue(CheckBox::Grayed);
    EXPECT_EQ(reported(), -1);
}

TEST_F(PlayerTiming, MacroCommandsReachThePlayer) {
    playAndPause();
    ASSERT_TRUE(t->commands.run("Player.Delay.Use.On"));
    EXPECT_EQ(player().Check8.value(), CheckBox::Checked);
    // Delay.Time sets the field and reports the value as the action's text.
    ASSERT_TRUE(t->commands.run("Player.Delay.Time", "120"));
    EXPECT_EQ(player().rtfDelay.text(), "120");
    EXPECT_EQ(reported(), 611);
    EXPECT_EQ(t->macro.MacroAction.text, "120");
    player().txtDuration.setText("00:00:01,000");
    ASSERT_TRUE(t->commands.run("Player.Set.Start"));
    // Set.Start takes the 120 ms delay from 1,000 s, giving 00:00:00,880.
    EXPECT_EQ(items(), QStringList{"True.Time.Start:1>00:00:00,880"});
    ASSERT_TRUE(t->commands.run("Player.Delay.Reset"));
    EXPECT_EQ(player().rtfDelay.text(), "500");
}

} // namespace
