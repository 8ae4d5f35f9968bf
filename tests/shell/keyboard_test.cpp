// Tab walks a window in the order it shows, the grid gives Tab back at its edges,
// an arrow in a page tree turns the page, and Space presses a label button.

#include "shell/frmSettings.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace {

// Walks up from the focused widget to the first one that belongs to a named control, because focus
// often lands on an inner widget; gives an empty name when nothing has focus or no ancestor is a
// control.
QString Focused() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* c = platform::Control::ofWidget(w)) return c->name();
    return {};
}

// Activates the window of the start control and focuses it, then records the focused control's
// name after each Tab; the list can hold repeats and empty names.
QStringList Walk(platform::Control& from, int presses) {
    QApplication::setActiveWindow(from.widget()->window());
    from.setFocus();
    QStringList seen;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << Focused();
    }
    return seen;
}

TEST(Keyboard, TabWalksTheMainWindowAndTheGridGivesTabBackAtItsEdges) {
    TestProgram t;
    frmMain& m = t.main();
    m.show();
    t.loadDataFile("five.srt", SubRip(5));
    QApplication::processEvents(); // the grid's view takes the rows from a timer
    const QStringList seen = Walk(m.TV1, 80);
    QStringList wanted = {"rtfSubEditBasic", "Text1(0)", "rtfShiftDuration", "grdSubEdit", "TV1"};
    // The wanted names must appear in this order but need not be next to each other: each match
    // removes the first wanted name, and anything seen between matches is ignored.
    for (const QString& name : seen)
        if (!wanted.isEmpty() && name == wanted.first()) wanted.removeFirst();
    EXPECT_TRUE(wanted.isEmpty()) << "missed " << wanted.join(' ').toStdString() << " in "
                                  << seen.join(' ').toStdString();

    auto* view = static_cast<QTableView*>(m.findControl("grdSubEdit")->widget());
    const int last = view->model()->rowCount() - 1;
    // Each case is row, column, modifiers and whether focus should leave the grid: a Tab inside
    // the body stays, a Tab on the last cell and a Shift+Tab on the first leave, and Ctrl+Tab
    // leaves from inside.
    const std::tuple<int, int, Qt::KeyboardModifiers, bool> cases[] = {
        {1, 1, Qt::NoModifier, false},
        {last, 5, Qt::NoModifier, true},
        {0, 0, Qt::ShiftModifier, true},
        {1, 1, Qt::ControlModifier, true}};
    for (const auto& [row, column, mods, leaves] : cases) {
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, column));
        QTest::keyClick(view, Qt::Key_Tab, mods);
        // Leaving is judged by control name, so focus moving to any inner widget of the grid still
        // counts as staying.
        EXPECT_EQ(Focused() != "grdSubEdit", leaves) << row << "," << column << " " << mods;
    }
}

TEST(Keyboard, TheSettingsTreeTurnsThePageByArrowsAndSpacePressesCancel) {
    TestProgram t;
    t.main().load();
    t.answer<frmSettings>([&](frmSettings& s) {
        // Starting on the startup page lets the Down arrow below move to the General page.
        s.TV2.clickNode("startup");
        EXPECT_TRUE(Walk(s.TV2, 40).contains("Command1(1)")) << "Ok";
        QTest::keyClick(s.TV2.widget(), Qt::Key_Down);
        EXPECT_TRUE(s.General.visible() && !s.Startup.visible()) << "the page follows the arrow";
        // At most 40 Tabs are pressed to reach Cancel, Command1(0); if it is never reached, Space
        // lands elsewhere and the visibility check fails.
        for (int i = 0; i < 40 && Focused() != "Command1(0)"; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_FALSE(s.visible()) << "Space pressed Cancel";
    });
    // The checks above run in the answer handler, while the settings window opened by this click
    // is up.
    t.main().mnuSettings.click();
}

} // namespace
