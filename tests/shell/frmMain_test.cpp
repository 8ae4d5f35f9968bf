// The main window as a user first sees it: its tabs, captions and the empty
// subtitle grid (its pictures: layout_shots_test).

#include "support/TestProgram.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

namespace {

// Collects every tab caption of the strip in index order, so a test can compare a whole strip
// against one list; a strip with no tabs gives an empty list.
QStringList captionsOf(platform::TabStrip& t) {
    QStringList out;
    for (int i = 0; i < t.tabs(); ++i)
        out << t.tabCaption(i);
    return out;
}

TEST(MainWindow, CarriesTheTabsAndCaptionsOfItsDesign) {
    TestProgram t;
    frmMain& m = t.main();
    // Each strip is compared as a whole, so an added, missing or reordered tab fails; the captions
    // are checked exactly as stored, with the & of the access key and any dot left in.
    EXPECT_EQ(captionsOf(m.SSTab1), QStringList({"Main.&Selection", "Ins&tant.Help"}));
    EXPECT_EQ(captionsOf(m.tabMain), QStringList({"&Calculator", "&Partition", "&Editor", "Pla&yer",
                                                  "&Diagnose", "&Macros", "Onl&ine"}));
    EXPECT_EQ(captionsOf(m.calculator.tabCalculator), QStringList({"&Advanced", "C&lassic"}));
    EXPECT_EQ(captionsOf(m.editor.SSTab2),
              QStringList({"Basic", "Search/Replace", "Filters", "Font"}));
    EXPECT_EQ(captionsOf(m.editor.SSTab3), QStringList({"Shift", "Stretch", "Time", "Frame rate"}));
    EXPECT_EQ(captionsOf(m.macros.SSTab4), QStringList({"Macro", "Wizard"}));
    EXPECT_EQ(captionsOf(m.online.SSTab5), QStringList({"Dow&nload", "&Upload"}));
    EXPECT_EQ(captionsOf(m.tabClipboard), QStringList({"Clip&board", "Sc&ript.Player"}));
    EXPECT_EQ(m.StatusBar1.panelCount(), 3);
}

TEST(MainWindow, EachAccessKeyHasOneMeaningAndWorksAtOnePress) {
    TestProgram t;
    frmMain& m = t.main();
    QStringList captions;
    for (platform::TabStrip* strip :
         {&m.SSTab1, &m.tabMain, &m.tabClipboard, &m.calculator.tabCalculator, &m.online.SSTab5})
        captions += captionsOf(*strip);
    for (QAction* menu : m.window()->findChild<QMenuBar*>()->actions())
        captions << menu->text();
    QMap<QChar, QString> owners;
    for (const QString& caption : captions) {
        // A caption without & gives indexOf -1, so its first letter counts as its key; keys are
        // lowered so that upper and lower case of one letter clash.
        const QChar key = caption.at(caption.indexOf('&') + 1).toLower();
        // A second caption on the same key fails and names both captions that claim it.
        EXPECT_FALSE(owners.contains(key))
            << caption.toStdString() << " and " << owners.value(key).toStdString();
        owners[key] = caption;
    }
    m.show();
    QApplication::setActiveWindow(m.window());
    // The Online tab and its Upload page are opened first, so the last check shows that Alt+W only
    // opens the menu and leaves the open page where it was.
    m.tabMain.setTab(6);
    m.online.SSTab5.setTab(1);
    QTest::keyClick(m.window(), Qt::Key_W, Qt::AltModifier);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "Alt+W opens the Wizard menu";
    EXPECT_EQ(m.online.SSTab5.tab(), 1);
}

TEST(MainWindow, OpensAtItsMinimumSizeWithAnEmptyDocument) {
    TestProgram t;
    frmMain& m = t.main();
    EXPECT_EQ(m.width(), frmMain::MinWidth);
    EXPECT_EQ(m.height(), frmMain::MinHeight);
    // The form's own size is pinned to its minimum constants and, apart from that, the size of the
    // top-level widget it sits in.
    EXPECT_EQ(m.window()->width(), 953);
    EXPECT_EQ(m.window()->height(), 613);

    platform::Grid& g = m.editor.grdSubEdit;
    EXPECT_EQ(g.rows(), 2); // header and the spare row
    EXPECT_EQ(g.cols(), 6);
    EXPECT_EQ(g.fixedRows(), 1);
    const QStringList header = {"#", "Start", "End", "Text #1", "Text #2", "Text #3"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g.textMatrix(0, c), header[c]);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g.textMatrix(1, c), "");
    // The grid leaves room for the tool rows above it inside the main tab.
    EXPECT_EQ(g.height(), m.tabMain.height() - 2430);
}

} // namespace
