// The main window as a user first sees it: its tabs, captions and the empty
// subtitle grid (its pictures: layout_shots_test).

#include "support/TestProgram.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

namespace {

QStringList captionsOf(platform::TabStrip& t) {
    QStringList out;
    for (int i = 0; i < t.tabs(); ++i)
        out << t.tabCaption(i);
    return out;
}

TEST(MainWindow, CarriesTheTabsAndCaptionsOfItsDesign) {
    TestProgram t;
    frmMain& m = t.main();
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

// The letter after '&' in a caption, lower case; none without one.
QChar AccessKey(const QString& caption) {
    const qsizetype at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

TEST(MainWindow, EachAccessKeyHasOneMeaningAndWorksAtOnePress) {
    TestProgram t;
    frmMain& m = t.main();
    QMap<QChar, QString> owners;
    auto own = [&owners](const QString& caption) {
        const QChar key = AccessKey(caption);
        if (key.isNull()) return;
        EXPECT_FALSE(owners.contains(key))
            << caption.toStdString() << " and " << owners.value(key).toStdString();
        owners[key] = caption;
    };
    for (platform::TabStrip* strip :
         {&m.SSTab1, &m.tabMain, &m.tabClipboard, &m.calculator.tabCalculator, &m.online.SSTab5})
        for (const QString& caption : captionsOf(*strip))
            own(caption);
    for (QAction* menu : m.window()->findChild<QMenuBar*>()->actions())
        own(menu->text());

    m.show();
    QApplication::setActiveWindow(m.window());
    struct Case {
        int mainTab;
        Qt::Key key;
        platform::TabStrip* strip;
        int before, after;
    };
    const Case cases[] = {
        {0, Qt::Key_L, &m.calculator.tabCalculator, 0, 1},
        {0, Qt::Key_A, &m.calculator.tabCalculator, 1, 0},
        {0, Qt::Key_Y, &m.tabMain, 0, 3},
        {0, Qt::Key_R, &m.tabClipboard, 0, 1},
        {6, Qt::Key_N, &m.online.SSTab5, 1, 0},
        {6, Qt::Key_W, &m.online.SSTab5, 1, 1}, // the Wizard menu's
    };
    for (const Case& c : cases) {
        m.tabMain.setTab(c.mainTab);
        c.strip->setTab(c.before);
        QTest::keyClick(m.window(), c.key, Qt::AltModifier);
        EXPECT_EQ(c.strip->tab(), c.after) << "Alt+" << char(c.key);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
}

TEST(MainWindow, OpensAtItsMinimumSizeWithAnEmptyDocument) {
    TestProgram t;
    frmMain& m = t.main();
    EXPECT_EQ(m.width(), frmMain::MinWidth);
    EXPECT_EQ(m.height(), frmMain::MinHeight);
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
