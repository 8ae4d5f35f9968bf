// The Frame rate page: every start and end time of the document becomes
// t × to ÷ from, cut to the millisecond, whatever the user's locale; a rate
// of zero (no rate chosen) is refused before any snapshot.

#include "timing_fixture.h"
#include "tools/FrameRateTab.h"

#include <QLocale>

namespace {

// Drives the Frame rate page through the fixture's main window. convert() opens each closed
// picker, sets a list index in Combo14[0] (From) and Combo14[1] (To), and clicks Command52. Each
// test then checks times(), snapshots() and the document flags. The R constants are list indexes
// shared by both pickers; index 3 shows as 29.970 in Label46. The tests cover the converted times,
// a round trip, a changed default locale, the refusals, and the picker labels and macro commands.
constexpr int R23_970 = 0, R24 = 1, R25 = 2, R29_970 = 3, R30 = 4;

class FrameRateTest : public TimingTest {
protected:
    FrameRateTab& fr() { return m().frameRate; }
    // The user opens each picker, picks a rate, and presses Go.
    void convert(int from, int to) {
        // A picker's label reads ">>" while its list is closed and "<<" while it is open. It is
        // clicked only when closed, because clicking an open picker would close it before the
        // pick.
        if (fr().Label29.caption() == ">>") fr().Label29.onClick();
        fr().Combo14[0].setListIndex(from);
        if (fr().Label45.caption() == ">>") fr().Label45.onClick();
        fr().Combo14[1].setListIndex(to);
        fr().Command52.onClick();
    }
    void loadTimes() {
        load({{"00:01:00,000", "00:00:01,000", "a"},
              {"01:23:45,678", "00:00:00,000", "b"},
              {"00:00:00,001", "99:00:00,000", "c"}});
    }
};

TEST_F(FrameRateTest, ConvertsEveryTimeByTheRatioOfTheRates) {
    // Worked at 25 to 23.970, a factor of 0.9588: 00:01:00,000 gives 57528 ms, 1000 ms gives 958.8
    // cut to 958, and the 99-hour end gives 94:55:16,320.
    struct Case {
        int from, to;
        QStringList expected;
    } cases[] = {
        {R25,
         R23_970,
         {"00:00:57,528-00:00:00,958", "01:20:18,620-00:00:00,000", "00:00:00,000-94:55:16,320"}},
        {R30,
         R23_970,
         {"00:00:47,940-00:00:00,799", "01:06:55,516-00:00:00,000", "00:00:00,000-79:06:03,600"}},
        {R29_970,
         R24,
         {"00:00:48,048-00:00:00,800", "01:07:04,566-00:00:00,000", "00:00:00,000-79:16:45,405"}},
        {R24,
         R24,
         {"00:01:00,000-00:00:01,000", "01:23:45,678-00:00:00,000", "00:00:00,001-99:00:00,000"}},
    };
    for (const Case& c : cases) {
        // Reloading restores the three lines before each case, so every case converts the original
        // times and expects exactly one snapshot.
        loadTimes();
        settle();
        convert(c.from, c.to);
        EXPECT_EQ(times(), c.expected) << c.from << " to " << c.to;
        EXPECT_TRUE(t->doc.FileChanged);
        EXPECT_FALSE(t->doc.LineListValid) << "the line list is built again";
        EXPECT_EQ(reported(), 548);
        ASSERT_EQ(snapshots().size(), 1u);
        EXPECT_EQ(snapshots()[0].action, "Changed Framerate");
        // The details name the two rates by the pickers' own list text, not by their indexes.
        EXPECT_EQ(snapshots()[0].details, "[From: " + fr().Combo14[0].list(c.from) +
                                              "] [To: " + fr().Combo14[1].list(c.to) + "]");
    }
}

TEST_F(FrameRateTest, ThereAndBackLosesAtMostAMillisecond) {
    loadTimes();
    convert(R25, R23_970);
    // Back again: 57528 × 25 ÷ 23.970 is exactly 60000, but 958 gives 999.16, cut to 999. Only
    // values already cut lose their millisecond.
    convert(R23_970, R25);
    EXPECT_EQ(times(), QStringList({"00:01:00,000-00:00:00,999", "01:23:45,677-00:00:00,000",
                                    "00:00:00,000-99:00:00,000"}));
    // Each conversion takes its own snapshot.
    EXPECT_EQ(snapshots().size(), 2u);
}

TEST_F(FrameRateTest, TheUsersLocaleChangesNothing) {
    const QLocale before;
    // German makes the comma the default locale's decimal separator, yet the result must still
    // match the 25-to-23.970 case.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    loadTimes();
    convert(R25, R23_970);
    // The locale is restored before the check, so later tests run under the original default.
    QLocale::setDefault(before);
    EXPECT_EQ(times()[0], "00:00:57,528-00:00:00,958");
}

TEST_F(FrameRateTest, NoRateChosenOrATimePastTheLastIsRefusedWithoutASnapshot) {
    loadTimes();
    settle();
    const QStringList before = times();
    // Each picker is cleared in turn while the other keeps a rate.
    for (int list : {0, 1}) {
        fr().Combo14[0].setListIndex(R25);
        fr().Combo14[1].setListIndex(R30);
        fr().Combo14[list].setListIndex(-1);
        // A cleared picker shows an empty label: Label46 belongs to From and Label49 to To.
        EXPECT_EQ((list == 0 ? fr().Label46 : fr().Label49).caption(), "");
        Message seen;
        t.reply(AnswerOk, &seen);
        fr().Command52.onClick();
        EXPECT_EQ(seen.title, "Frame rate");
        EXPECT_EQ(seen.text, "Choose the frame rate to convert from and the one to convert to "
                             "first.");
    }
    // 99 hours at 23.970 frames a second are almost 124 hours at 30.
    Message seen;
    t.reply(AnswerOk, &seen);
    convert(R23_970, R30);
    EXPECT_EQ(seen.text, "Line 3 would move past 99:59:59,999: its end would be "
                         "123:54:17,571.\r\nNothing was changed.");
    EXPECT_EQ(times(), before);
    EXPECT_TRUE(snapshots().empty());
    EXPECT_FALSE(t->doc.FileChanged);
}

TEST_F(FrameRateTest, PickersShowTheChoiceAndMacrosPickWithoutOpeningThem) {
    loadLines(1);
    // Label29 toggles the From list, so the list is first brought to closed and the next click
    // opens it.
    if (fr().Label29.caption() == "<<") fr().Label29.onClick(); // closed, whatever the load left
    fr().Label29.onClick();
    EXPECT_EQ(fr().Label29.caption(), "<<");
    EXPECT_TRUE(fr().Combo14[0].visible());
    fr().Combo14[0].setListIndex(R29_970);
    EXPECT_EQ(fr().Label46.caption(), "29.970");
    EXPECT_FALSE(fr().Combo14[0].visible());
    EXPECT_EQ(reported(), 541);

    // A macro command picks a rate by its text and leaves that list closed.
    EXPECT_TRUE(t->commands.run("Editor.FR.Set.To.23.970"));
    EXPECT_EQ(fr().Label49.caption(), "23.970");
    EXPECT_FALSE(fr().Combo14[1].visible());
    EXPECT_EQ(fr().Label45.caption(), ">>");
    EXPECT_EQ(reported(), 543);
    t->commands.run("Editor.FR.Set.From.30.000");
    EXPECT_EQ(reported(), 542);
    t->commands.run("Editor.FR.Go");
    // The one loaded line runs from 10 to 12 s. Converting 30 to 23.970 multiplies by 0.799, so
    // 10000 ms gives 7990 and 12000 ms gives 9588.
    EXPECT_EQ(times()[0], "00:00:07,990-00:00:09,588");
}

} // namespace
