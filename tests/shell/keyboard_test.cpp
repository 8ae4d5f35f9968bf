// The windows as a keyboard user meets them: Tab and Shift+Tab walk every
// control in the order the window shows them, the grid gives Tab back at its
// edges (Ctrl+Tab anywhere), an arrow in a page tree changes the page, and
// Space or Return presses a label button.

#include "platform/Control.h"
#include "shell/frmSettings.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QWidget>

namespace {

QString Focused() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* c = platform::Control::ofWidget(w)) return c->name();
    return QStringLiteral("(none)");
}

// The controls the focus reaches, one per key press, from `from`.
QStringList Walk(platform::Control& from, int presses,
                 Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QApplication::setActiveWindow(from.widget()->window());
    from.setFocus();
    QStringList seen;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
        seen << Focused();
    }
    return seen;
}

// Whether `wanted` appears in `seen` in its order (other controls between).
bool InOrder(const QStringList& seen, const QStringList& wanted) {
    qsizetype at = 0;
    for (const QString& name : seen)
        if (at < wanted.size() && name == wanted[at]) ++at;
    return at == wanted.size();
}

TEST(Keyboard, TabWalksTheMainWindowInTheOrderItShowsAndComesBack) {
    TestProgram t;
    frmMain& m = t.main();
    m.show();
    t.loadDataFile("five.srt", SubRip(5));
    struct Case {
        const char* from;
        Qt::KeyboardModifiers mods;
        QStringList reached; // in this order
    };
    const Case cases[] = {
        {"TV1",
         Qt::NoModifier,
         {"tabMain", "rtfLineStart", "rtfLineEnd", "rtfSubEditBasic", "Text1(0)", "Text1(1)",
          "rtfShiftDuration", "grdSubEdit", "List1", "TV1"}},
        {"rtfShiftDuration", Qt::ShiftModifier, {"Text1(1)", "Text1(0)", "rtfSubEditBasic"}},
    };
    for (const Case& c : cases) {
        const QStringList seen = Walk(*m.findControl(c.from), 60, c.mods);
        EXPECT_TRUE(InOrder(seen, c.reached)) << c.from << ": " << seen.join(' ').toStdString();
    }
}

TEST(Keyboard, TheGridGivesTabBackAtItsEdgesAndCtrlTabAnywhere) {
    TestProgram t;
    frmMain& m = t.main();
    m.show();
    t.loadDataFile("five.srt", SubRip(5));
    QApplication::processEvents(); // the view takes the new rows from a timer
    platform::Control& grid = *m.findControl("grdSubEdit");
    auto* view = static_cast<QTableView*>(grid.widget());
    const int rows = view->model()->rowCount();
    int lastColumn = view->model()->columnCount() - 1;
    while (lastColumn > 0 && (view->isColumnHidden(lastColumn) || !view->columnWidth(lastColumn)))
        --lastColumn;
    struct Case {
        int row, column;
        Qt::KeyboardModifiers mods;
        bool leaves;
    };
    const Case cases[] = {
        {1, 1, Qt::NoModifier, false},
        {rows - 1, lastColumn, Qt::NoModifier, true},
        {0, 0, Qt::ShiftModifier, true},
        {1, 1, Qt::ShiftModifier, false},
        {1, 1, Qt::ControlModifier, true},
        {rows - 1, 0, Qt::NoModifier, false},
        {1, 1, Qt::ControlModifier | Qt::ShiftModifier, true},
    };
    for (const Case& c : cases) {
        QApplication::setActiveWindow(m.window());
        grid.setFocus();
        view->setCurrentIndex(view->model()->index(c.row, c.column));
        QTest::keyClick(view, Qt::Key_Tab, c.mods);
        EXPECT_EQ(Focused() != "grdSubEdit", c.leaves) << c.row << "," << c.column << " " << c.mods;
    }
}

TEST(Keyboard, TheSettingsTreeTurnsThePageByArrowsAndTabReachesOkAndCancel) {
    TestProgram t;
    t.main().load();
    bool asked = false;
    t.answer<frmSettings>([&](frmSettings& s) {
        asked = true;
        QApplication::setActiveWindow(s.window());
        s.TV2.clickNode("startup");
        s.TV2.setFocus();
        QTest::keyClick(s.TV2.widget(), Qt::Key_Down);
        EXPECT_TRUE(s.General.visible()) << "the page follows the highlight";
        EXPECT_FALSE(s.Startup.visible());
        const QStringList seen = Walk(s.TV2, 40);
        EXPECT_TRUE(seen.contains("Command1(0)") && seen.contains("Command1(1)"))
            << seen.join(' ').toStdString();
        while (Focused() != "Command1(0)")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_FALSE(s.visible()) << "Space pressed Cancel";
    });
    t.main().mnuSettings.click();
    EXPECT_TRUE(asked);
}

} // namespace
