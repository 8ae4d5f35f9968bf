// The download page's list: Update fetches the server's list and stores it
// with its date, the filters narrow it, Search colours what it finds and the
// sort buttons order it by the selected column.

#include "OnlineFixture.h"
#include "platform/Palette.h"
#include "runtime/TextFile.h"

namespace {

const QStringList Entries = {
    "Film;film_en;subrip;English;Ann;",   "Film;film_de;microdvd;German;Bob;extra text",
    "broken line without its fields",     "Subrip Story;story;sami;German;Cy;",
    "Abc Show;abcshow;subrip;Dutch;Dee;",
};

// Update then leaves the stored file with its date line first and the received lines after it,
// five of them here, so six lines in all.
TEST_F(OnlineTest, UpdateStoresTheListWithItsDateAndShowsEveryEntry) {
    fetchList(Entries);
    EXPECT_EQ(t->macro.MacroAction.code, Online::ActionUpdate);
    EXPECT_EQ(online().InetRequest, 0) << "nothing runs once the list came";
    const QStringList stored = runtime::ReadTextFile(t.folder() + "/System/sublist.sdf").lines;
    ASSERT_EQ(stored.size(), Entries.size() + 1);
    EXPECT_EQ(stored.mid(1), Entries) << "the received lines, unchanged";
    EXPECT_TRUE(stored[0].contains(", ")) << "date, time: " << stored[0].toStdString();
    EXPECT_FALSE(QFile::exists(transfer("sublist.sdf"))) << "the received file is used up";

    EXPECT_EQ(shownNames(), QStringList({"film_en", "film_de", "story", "abcshow"}))
        << "the line without its five fields is left out";
    // Row 0 is the header, so four shown entries make five rows; column 0 numbers the entry, and
    // each text cell starts with a blank, as " Film" shows.
    const platform::Grid& g = lists().FTPList;
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(2, 0), "2");
    EXPECT_EQ(g.textMatrix(2, 1), " Film");
    EXPECT_EQ(g.textMatrix(2, 5), " Bob") << "text after the fifth field is not shown";
    // The caption is built from the stored date line and the count of shown entries, 4 here
    // because the broken line is not counted.
    EXPECT_EQ(lists().Label21.caption(), "Mirel FTP [updated: " + stored[0] + ",  4 file(s)]");
    EXPECT_TRUE(lists().Command37.enabled());
    EXPECT_TRUE(lists().Command46.enabled());
    EXPECT_TRUE(lists().rtfFTPSearch.enabled());
    EXPECT_EQ(tab().lblTransfer.caption(), "Getting sublist.sdf: done.");
}

// A CR alone inside a server's line ends no line: the entry stays whole, the CR a blank.
TEST_F(OnlineTest, ACarriageReturnInsideALineKeepsTheEntryWhole) {
    // The first entry holds a bare CR in its name; it must come through as one entry of five
    // fields, not split into two lines.
    fetchList({"Two\rparts;two;subrip;English;Ann;", "Film;film_en;subrip;English;Ann;"});
    EXPECT_EQ(shownNames(), QStringList({"two", "film_en"}));
    EXPECT_EQ(lists().FTPList.textMatrix(1, 1), " Two parts");
}

// The format and language pickers combine: an entry is shown only if both words occur somewhere in
// its line, so a title that contains the format's word matches as well.
TEST_F(OnlineTest, FiltersFindTheirWordAnywhereInTheLine) {
    fetchList(Entries);
    struct Case {
        int format, language;
        QStringList names;
    };
    const Case cases[] = {
        {0, 0, {"film_en", "film_de", "story", "abcshow"}},
        {9, 0, {"film_en", "story", "abcshow"}}, // "Subrip Story" names it too
        {0, 14, {"film_de", "story"}},           // German
        {9, 14, {"story"}},
        {3, 10, {}}, // MicroDVD in English
    };
    // Each pick records the filter's action code plus the picked index, and the lists' labels echo
    // the pickers' text; Load is enabled only while some entry is shown.
    for (const Case& c : cases) {
        tab().Combo7.setListIndex(c.format);
        EXPECT_EQ(t->macro.MacroAction.code, Online::ActionFormatFilter + c.format);
        tab().Combo8[0].setListIndex(c.language);
        EXPECT_EQ(t->macro.MacroAction.code, Online::ActionLanguageFilter + c.language);
        EXPECT_EQ(shownNames(), c.names) << c.format << " " << c.language;
        EXPECT_EQ(lists().Label57.caption(), tab().Combo7.text());
        EXPECT_EQ(lists().Label59.caption(), tab().Combo8[0].text());
        EXPECT_EQ(lists().Command37.enabled(), !c.names.isEmpty());
    }
    // The loop ends on the case that matches nothing, so the caption's count reads 0.
    EXPECT_EQ(lists().Label21.caption().right(13), ",  0 file(s)]");

    // A choice closes its open picker.
    lists().Label53.onClick();
    ASSERT_TRUE(tab().Combo7.visible());
    tab().Combo7.setListIndex(0);
    EXPECT_FALSE(tab().Combo7.visible());
    EXPECT_EQ(lists().Label53.caption(), ">>");
}

// An empty answer still writes the date line; the grid keeps one empty row under its header, so
// rows() is 2 while no names are shown.
TEST_F(OnlineTest, AnEmptyListLeavesNothingToLoadOrSearch) {
    fetchList({});
    EXPECT_EQ(runtime::ReadTextFile(t.folder() + "/System/sublist.sdf").lines.size(), 1)
        << "the date line is written all the same";
    EXPECT_EQ(shownNames(), QStringList());
    EXPECT_EQ(lists().FTPList.rows(), 2);
    EXPECT_TRUE(lists().Label21.caption().endsWith(",  0 file(s)]"));
    EXPECT_FALSE(lists().Command37.enabled());
    EXPECT_FALSE(lists().Command46.enabled());
    EXPECT_FALSE(lists().rtfFTPSearch.enabled());
}

// Command38 runs Update again after the list is gone from the server; the error is answered with
// OK, and the stored file and the four shown entries must come through byte for byte and
// unchanged.
TEST_F(OnlineTest, AListThatCannotBeFetchedKeepsTheStoredOne) {
    fetchList(Entries);
    const QByteArray stored = readBytes(t.folder() + "/System/sublist.sdf");
    QFile::remove(server.path("sublist.sdf"));
    Message seen;
    t.reply(AnswerOk, &seen);
    lists().Command38.onClick();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(seen.title, "Error");
    EXPECT_TRUE(seen.text.startsWith("The file is not on the server")) << seen.text.toStdString();
    EXPECT_EQ(readBytes(t.folder() + "/System/sublist.sdf"), stored);
    EXPECT_EQ(shownNames().size(), 4);
    EXPECT_TRUE(tab().lblTransfer.caption().startsWith("Getting sublist.sdf failed: "));
}

// Two characters are refused with a message and colour no cell in columns 1 to 5; three letters
// then match case-insensitively, and Enter (key 13) runs the same search as the button.
TEST_F(OnlineTest, SearchColoursEveryHitAndSelectsTheLast) {
    fetchList(Entries);
    platform::Grid& g = lists().FTPList;
    lists().rtfFTPSearch.setText("ab");
    Message seen;
    t.reply(AnswerOk, &seen);
    lists().Command46.onClick();
    EXPECT_EQ(seen.text, "Enter at least 3 characters.");
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_NE(g.cellBackColorAt(r, c), platform::palette::SearchHit);

    lists().rtfFTPSearch.setText("ABC");
    int enter = 13;
    lists().rtfFTPSearch.onKeyPress(enter);
    // "ABC" occurs in both the title and the name of row 4, so both of its cells are coloured,
    // while row 1 holds no hit.
    EXPECT_EQ(g.cellBackColorAt(4, 1), platform::palette::SearchHit) << " Abc Show";
    EXPECT_EQ(g.cellBackColorAt(4, 2), platform::palette::SearchHit) << " abcshow";
    EXPECT_NE(g.cellBackColorAt(1, 1), platform::palette::SearchHit);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 2) << "the last hit stays selected";
}

// Command22[0] sorts ascending and [1] descending, both drawn at the selected cell's top right
// corner, side by side.
TEST_F(OnlineTest, SortButtonsSitOnTheSelectedCellAndOrderItsColumn) {
    fetchList(Entries);
    platform::Grid& g = lists().FTPList;
    g.setCurrentCell(2, 2);
    platform::Label& up = lists().Command22[0];
    platform::Label& down = lists().Command22[1];
    EXPECT_TRUE(up.visible() && down.visible());
    EXPECT_EQ(up.top(), g.top() + g.cellTop());
    EXPECT_EQ(down.left() + down.width(), g.left() + g.cellLeft() + g.cellWidth());
    EXPECT_EQ(up.left() + up.width(), down.left());

    // With column 2 selected, down orders the names from last to first: story, film_en, film_de,
    // abcshow.
    down.onClick();
    EXPECT_EQ(shownNames(), QStringList({"story", "film_en", "film_de", "abcshow"}));
    EXPECT_EQ(g.textMatrix(1, 0), "3") << "rows move whole";
    up.onClick();
    EXPECT_EQ(shownNames(), QStringList({"abcshow", "film_de", "film_en", "story"}));

    tab().Combo7.setListIndex(0);
    EXPECT_FALSE(up.visible() || down.visible()) << "a filter hides them";

    // Forty entries make the grid scroll, so with row 20 at the top, row 2 lies above the view and
    // its cell carries no buttons.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("F%1;f%1;subrip;English;Ann;").arg(i);
    fetchList(many);
    g.setTopRow(20);
    g.setCurrentCell(2, 1);
    EXPECT_FALSE(up.visible()) << "a selected cell out of view carries none";
}

} // namespace
