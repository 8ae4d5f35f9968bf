// The document grid: cells in a plain table, the current cell and its
// RowColChange, the clamped top row, per-cell colours and the current cell's
// geometry in twips.

#include "platform/Form.h"
#include "platform/Grid.h"
#include "platform/Host.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets a fresh form, grid and counter, so RowColChange counts and grid contents never
// carry over from one test to the next.
struct GridFixture : ::testing::Test {
    platform::Host host;
    platform::Form form{host, "frmTest", platform::Form::Style::Main};
    platform::Grid grid{form, "grdTest", 2, 6};
    int rowColChanges = 0;
    void SetUp() override {
        form.move(0, 0, 12000, 9000);
        // 3000 / 240 = 12.5, so 12 whole rows fit; the header takes one of them, which is why the
        // top-row test expects visibleRows() to be 11.
        grid.move(0, 0, 9000, 3000); // 12 rows of 240 twips, header included
        // The handler is attached after the moves above, so the counter starts at zero in every
        // test body.
        grid.onRowColChange = [this] { ++rowColChanges; };
    }
    // The tests that inspect the view rely on the grid's widget being a QTableView.
    QTableView* view() { return static_cast<QTableView*>(grid.widget()); }
};

TEST_F(GridFixture, CellsReadBackAndOutOfRangeIsHarmless) {
    grid.setRows(10000);
    // Row 0 is left alone; rows 1 to 9999 of column 3 get their own number as text.
    for (int r = 1; r < 10000; ++r)
        grid.setTextMatrix(r, 3, QString::number(r));
    EXPECT_EQ(grid.textMatrix(9999, 3), "9999");
    // Row 10000 is one past the last of 10000 rows and row -1 is before the first: both read as
    // empty instead of failing.
    EXPECT_EQ(grid.textMatrix(10000, 3), "");
    EXPECT_EQ(grid.textMatrix(-1, 0), "");
    grid.setTextMatrix(10000, 0, "x"); // ignored, no growth
    // Same expectation as the write above: nothing is stored, and the row count below still reads
    // 10000.
    grid.setTextMatrix(5, 6, "x");
    EXPECT_EQ(grid.rows(), 10000);

    // Shrinking to 3 rows keeps rows 0 to 2 with their text, as row 2 shows.
    grid.setRows(3);
    EXPECT_EQ(grid.textMatrix(2, 3), "2");
    grid.setRows(5);
    EXPECT_EQ(grid.textMatrix(3, 3), "") << "rows added again start empty";

    grid.setCols(4);
    EXPECT_EQ(grid.textMatrix(2, 3), "2") << "cells keep their place when columns change";
    // Column 5 lies beyond the four columns now set, so it reads empty like any out-of-range cell.
    EXPECT_EQ(grid.textMatrix(2, 5), "");
}

TEST_F(GridFixture, CurrentCellChangesFireRowColChangeOnce) {
    grid.setRows(10);
    // RowColChange fires only when the current cell really moves; over the calls below the count
    // goes 1, 1, 2, 3.
    grid.setRow(3);
    EXPECT_EQ(rowColChanges, 1);
    grid.setRow(3);
    EXPECT_EQ(rowColChanges, 1) << "the same row is no change";
    grid.setCol(2);
    // Moving row and column together counts as one change: setCol made it 2, this makes it 3.
    grid.setCurrentCell(4, 5);
    EXPECT_EQ(rowColChanges, 3);
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.col(), 5);
    // With 10 rows the last index is 9, so 10 is refused and both the current cell and the counter
    // stay as they were.
    grid.setRow(10); // beyond the last row: refused
    EXPECT_EQ(grid.row(), 4);
    // setText writes into the current cell, here (4, 5).
    grid.setText("here");
    EXPECT_EQ(grid.textMatrix(4, 5), "here");

    grid.setRows(3); // the current row disappears: the grid moves to its last row
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(rowColChanges, 4);
}

TEST_F(GridFixture, AHeldWalkOverCellsFiresOneRowColChangeWhereItEnds) {
    grid.setRows(10);
    // While held, moves update the current cell but raise no event; release compares the cell with
    // where the hold began and fires at most once.
    grid.holdRowColChange();
    grid.setCurrentCell(3, 1);
    grid.setCurrentCell(5, 2);
    EXPECT_EQ(rowColChanges, 0);
    grid.releaseRowColChange();
    EXPECT_EQ(rowColChanges, 1);
    grid.holdRowColChange();
    grid.setCurrentCell(7, 1);
    // Returning to (5, 2), the cell the hold started from, leaves nothing to report at release.
    grid.setCurrentCell(5, 2); // back where it was held
    grid.releaseRowColChange();
    EXPECT_EQ(rowColChanges, 1) << "no change, no event";
    grid.releaseRowColChange(); // an extra release does nothing
    // A plain move after the unmatched release still fires, so the extra release left no hold
    // behind.
    grid.setRow(6);
    EXPECT_EQ(rowColChanges, 2);
}

TEST_F(GridFixture, TopRowIsClampedSoTheLastRowsFillTheView) {
    grid.setRows(100);
    const int visible = grid.visibleRows();
    EXPECT_EQ(visible, 11);
    grid.setTopRow(50);
    EXPECT_EQ(grid.topRow(), 50);
    // Row 99 would leave the view short of rows, so the top row is clamped to 100 - 11 = 89, and
    // rows 89 to 99 fill the 11 visible rows.
    grid.setTopRow(99);
    EXPECT_EQ(grid.topRow(), 100 - visible);
    grid.setTopRow(0);
    EXPECT_EQ(grid.topRow(), 1) << "the top row is never a fixed row";
    grid.setRows(5);
    // Five rows fit in the view at once, so 1 is the only top row allowed.
    EXPECT_EQ(grid.topRow(), 1);
}

TEST_F(GridFixture, CurrentCellGeometryIsInTwipsRelativeToTheGrid) {
    grid.setRows(100);
    grid.setColWidth(0, 600);
    grid.setColWidth(1, 1200);
    grid.setColWidth(2, 1500);
    grid.setTopRow(20);
    grid.setCurrentCell(23, 2);
    // Columns 0 and 1 are 600 + 1200 = 1800 twips wide, so column 2 starts at 1800 and is 1500
    // wide.
    EXPECT_EQ(grid.cellLeft(), 1800);
    EXPECT_EQ(grid.cellWidth(), 1500);
    // Row 23 is three rows below the top row 20, and the 240-twip header sits above them: 240 + 3
    // * 240 = 960.
    EXPECT_EQ(grid.cellTop(), 240 + 3 * 240);
    EXPECT_EQ(grid.cellHeight(), 240);
    grid.setCurrentCell(0, 1);
    EXPECT_EQ(grid.cellTop(), 0) << "the header row stays at the top";
}

TEST_F(GridFixture, BackgroundColoursBelongToCells) {
    grid.setRows(5);
    grid.setCurrentCell(2, 1);
    // A scrollable cell that was never coloured reads white.
    EXPECT_EQ(grid.cellBackColor(), platform::ColorWhite);
    grid.setCellBackColor(65280);
    grid.setCurrentCell(3, 2);
    grid.setCellBackColor(255);
    EXPECT_EQ(grid.cellBackColorAt(2, 1), 65280u);
    EXPECT_EQ(grid.cellBackColorAt(3, 2), 255u);
    EXPECT_EQ(grid.cellBackColorAt(0, 3), platform::SysButtonFace) << "fixed cells are grey";
    EXPECT_EQ(grid.cellBackColorAt(2, 0), platform::SysButtonFace);

    grid.removeItem(2); // the colour leaves with its row
    // Removing row 2 drops its colour with it; the old row 3, coloured 255 at column 2, becomes
    // row 2 and keeps that colour.
    EXPECT_EQ(grid.cellBackColorAt(2, 2), 255u);
    grid.clear();
    // clear() resets colours as well as text.
    EXPECT_EQ(grid.cellBackColorAt(2, 2), platform::ColorWhite);
}

TEST_F(GridFixture, RemoveAndAddItemsKeepTheRowsInOrder) {
    grid.setRows(4);
    for (int r = 1; r < 4; ++r)
        grid.setTextMatrix(r, 1, QString("r%1").arg(r));
    // Rows 1 to 3 hold r1, r2 and r3; removing row 2 moves r3 up into row 2.
    EXPECT_TRUE(grid.removeItem(2));
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(2, 1), "r3");
    EXPECT_FALSE(grid.removeItem(0)) << "a fixed row is not removed";
    // The tab-separated text fills the new row's columns from column 0, and index 1 inserts it
    // above the old row 1, which moves down to row 2.
    grid.addItem("1\tnew\tx", 1);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(1, 1), "new");
    EXPECT_EQ(grid.textMatrix(2, 1), "r1");
    grid.setRows(2);
    EXPECT_FALSE(grid.removeItem(1)) << "the last row below the header stays";
}

TEST_F(GridFixture, TheViewFollowsTheTableAfterTheEventLoopTurns) {
    grid.setRows(1000);
    grid.setTextMatrix(0, 1, "Start");
    grid.setTextMatrix(500, 1, "00:00:01,000");
    QApplication::processEvents();
    QAbstractItemModel* m = view()->model();
    // The model has one row fewer than the grid: 1000 grid rows give 999 model rows, grid row 0 is
    // shown as the horizontal header, and grid row 500 is model row 499.
    EXPECT_EQ(m->rowCount(), 999) << "the header row is the view's header";
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Start");
    EXPECT_EQ(m->index(499, 1).data().toString(), "00:00:01,000");
    grid.setRows(10);
    QApplication::processEvents();
    // The same model pointer reports 10 - 1 rows once events have run after the resize.
    EXPECT_EQ(m->rowCount(), 9);
}

TEST_F(GridFixture, AUserClickMovesTheCurrentCellAndClicks) {
    grid.setRows(20);
    form.show();
    QApplication::processEvents();
    int clicks = 0;
    std::vector<std::string> order;
    grid.onRowColChange = [&] { order.push_back("RowColChange"); };
    grid.onClick = [&] {
        ++clicks;
        order.push_back("Click");
    };
    QTableView* v = view();
    // Model row 4 is grid row 5 because grid row 0 is the header, not a model row.
    const QRect cell = v->visualRect(v->model()->index(4, 3)); // grid row 5
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.row(), 5);
    EXPECT_EQ(grid.col(), 3);
    EXPECT_EQ(clicks, 1);
    // The grid reports the move before the click.
    EXPECT_EQ(order, (std::vector<std::string>{"RowColChange", "Click"}));
    form.hide();
}

TEST_F(GridFixture, KeysReachTheHandlers) {
    grid.setRows(5);
    form.show();
    QApplication::processEvents();
    int pressed = 0;
    grid.onKeyPress = [&](int& k) { pressed = k; };
    QTest::keyClick(grid.widget(), Qt::Key_Return);
    // Key_Return reaches the handler as key code 13.
    EXPECT_EQ(pressed, 13);
    form.hide();
}

// A text longer than a cell can show is drawn as its start; a copy or a
// drag of the cell takes the whole text.
TEST_F(GridFixture, ACopyOrADragOfALongCellTakesItsWholeText) {
    grid.setRows(3);
    const QString whole = QString(3000, u'x') + "end";
    grid.setTextMatrix(1, 3, whole);
    form.show();
    QApplication::processEvents();
    grid.setCurrentCell(1, 3);
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), whole);
    // Model row 0 is grid row 1.
    const QModelIndex cell = view()->model()->index(0, 3);
    EXPECT_LT(view()->model()->data(cell).toString().size(), whole.size()) << "drawn as its start";
    // mimeData() hands back a new object that the caller owns, hence the unique_ptr.
    const std::unique_ptr<QMimeData> dragged(view()->model()->mimeData({cell}));
    EXPECT_EQ(dragged->text(), whole);
    form.hide();
}

} // namespace

namespace {

// The row the view draws first below its header.
int FirstRowShown(QTableView* v, int fixedRows) {
    // rowAt(0) gives the model row at the viewport's top edge; adding the fixed rows turns it into
    // a grid row. With no row at that point rowAt returns -1.
    return v->rowAt(0) + fixedRows;
}

// Scrolled to the bottom by the user (the scroll bar's end) or by code, the
// top row is the one the view draws first, with and without a sideways
// scroll bar taking room from the rows: anything laid over a row lands on it.
TEST_F(GridFixture, TopRowIsTheFirstRowTheViewShowsAtTheBottom) {
    struct Case {
        int width; // a narrow grid shows a sideways scroll bar
        int height;
    };
    // Widths 9000 and 3000 give the grid without and with a sideways scroll bar; heights 3000,
    // 3100 and 2950 leave 12.5, about 12.9 and about 12.3 rows of 240 twips, so the last row is
    // cut by different amounts.
    for (const Case c : {Case{9000, 3000}, Case{3000, 3000}, Case{9000, 3100}, Case{3000, 2950}}) {
        grid.move(0, 0, c.width, c.height);
        grid.setRows(100);
        form.show();
        QApplication::processEvents();
        QScrollBar* bar = view()->verticalScrollBar();
        // Setting the scroll bar to its maximum is the user's way to the bottom.
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_EQ(grid.topRow(), FirstRowShown(view(), 1)) << c.width << "x" << c.height;
        EXPECT_EQ(grid.topRow() + grid.visibleRows() - 1, 99) << "the last row is the last shown";
        // Going back to row 1 first makes the setTopRow(99) below a real move instead of a repeat
        // of the position the scroll bar reached.
        grid.setTopRow(1);
        grid.setTopRow(99);
        QApplication::processEvents();
        EXPECT_EQ(grid.topRow(), FirstRowShown(view(), 1)) << c.width << "x" << c.height;
        // Each case ends scrolled to the top, so the next one starts from the same place.
        grid.setTopRow(1);
        QApplication::processEvents();
    }
    form.hide();
}

} // namespace
