// The small windows from the Help menu and around the program: the tips,
// the About window with its credits, the help window, the news window with
// its start-up box and the splash it holds, the wizard command, and the
// borderless frame they share (dragged by the strip, opened over the main
// window). Screenshots small_<window>.png are saved in the build folder.

#include "LanguageFixture.h"
#include "ShellFixture.h"
#include "fileio/frmPreview.h"
#include "shell/InstantHelp.h"
#include "shell/frmAbout.h"
#include "shell/frmControl.h"
#include "shell/frmHelp.h"
#include "shell/frmOnlineMess.h"
#include "shell/frmSettings.h"
#include "shell/frmSplash.h"
#include "shell/frmTip.h"
#include "support/WindowLook.h"

#include <QApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace {

// Writes the given lines, joined with CRLF, as the English tip file and returns what writeFile
// returns.
QString TipFile(TestProgram& t, const QStringList& tips) {
    return t.writeFile("System/Language/Help/English/tip.sdf", crlf(tips));
}

TEST(Tips, FromTheMenuShowATipOfTheFileAndNextTipAnother) {
    TestProgram t;
    t.main();
    TipFile(t, {"First tip", "Second tip", "Third tip"});
    const QStringList tips = {"First tip", "Second tip", "Third tip"};
    QSet<int> seen;
    t.answer<frmTip>([&](frmTip& w) {
        EXPECT_EQ(w.Tips, tips);
        // Forty Next Tip clicks; CurrentTip counts from 1, so the caption must equal
        // tips[CurrentTip - 1] each time.
        for (int i = 0; i < 40; ++i) {
            ASSERT_GE(w.CurrentTip, 1);
            ASSERT_LE(w.CurrentTip, 3);
            EXPECT_EQ(w.lblTipText.caption(), tips[w.CurrentTip - 1]);
            seen.insert(w.CurrentTip);
            w.cmdNextTip.onClick();
        }
        // No code is reported while the window is open; the menu's code 108 is only seen once Ok
        // has closed it.
        EXPECT_EQ(t->macro.MacroAction.code, 0) << "reported only once the window closes";
        window_look::SaveShot(w.window(), "small_tip.png");
        w.cmdOk.onClick();
        EXPECT_FALSE(w.isLoaded());
    });
    ASSERT_TRUE(t->commands.run("Menu.Show.Tips"));
    // All three tips turn up somewhere in the forty picks.
    EXPECT_EQ(seen.size(), 3) << "forty picks reach every tip";
    EXPECT_EQ(t->macro.MacroAction.code, 108);
}

// With the German pack every help page shows in German, and its tips are
// German; a pack whose help folder lacks a page shows the English page.
TEST(InstantHelp, EveryPageShowsInThePacksLanguageOrInEnglish) {
    // A pack whose help folder holds only main_wel.htm, written just below, so every other page
    // must come from English.
    ProgramWithPack german("Deutsch.lng");
    ProgramWithPack sparse("Test.lng", PackBytes({"0,&Datei^"}, "4.00", "Sparse"));
    writeFileAt(sparse.folder.path() + "/System/Language/Help/Sparse/main_wel.htm",
                "<html><body><p>Willkommen</p></body></html>");
    const auto& table = german->shell.HelpPageTable;
    // Every non-empty entry of the help page table is shown in turn; empty entries are skipped.
    for (int page = 0; page < static_cast<int>(table.size()); ++page) {
        const QString name = table[static_cast<std::size_t>(page)];
        if (name.isEmpty()) continue;
        EXPECT_TRUE(ShowHelpPage(*german, page)) << name.toStdString();
        const platform::WebBrowser& shown = german->main().brwHelp;
        EXPECT_TRUE(shown.locationURL().endsWith("/Help/Deutsch/" + name)) << name.toStdString();
        const QString text = shown.documentText();
        // German letters or common German articles count as a sign that the page is in German.
        EXPECT_TRUE(text.contains(QRegularExpression("[äöüßÄÖÜ]|\\b(der|die|das|und)\\b")))
            << name.toStdString() << ": " << text.toStdString();

        EXPECT_TRUE(ShowHelpPage(*sparse, page)) << name.toStdString();
        // For the sparse pack only main_wel.htm comes from its own folder; every other page comes
        // from English and must not be blank.
        const QString folder = name == "main_wel.htm" ? "/Help/Sparse/" : "/Help/English/";
        EXPECT_TRUE(sparse->main().brwHelp.locationURL().endsWith(folder + name))
            << sparse->main().brwHelp.locationURL().toStdString();
        EXPECT_FALSE(sparse->main().brwHelp.documentText().trimmed().isEmpty())
            << name.toStdString();
    }
    // The German tip file is read directly, and the window must hold exactly its lines, at least
    // ten of them, and show one.
    const QStringList tips =
        runtime::ReadTextFile(german.folder.path() + "/System/Language/Help/Deutsch/tip.sdf").lines;
    (*german.p).answer<frmTip>([&](frmTip& w) {
        EXPECT_EQ(w.Tips, tips);
        EXPECT_GE(w.Tips.size(), 10);
        EXPECT_TRUE(w.Tips.contains(w.lblTipText.caption()))
            << w.lblTipText.caption().toStdString();
        w.cmdOk.onClick();
    });
    german->commands.run("Menu.Show.Tips");
}

TEST(Tips, AMissingTipFileSaysSoAndNextTipChangesNothing) {
    TestProgram t;
    t.main();
    // A language folder with no tip file makes the window show the missing-file message with an
    // empty tip list.
    t->shell.LanguageFolder = "Klingon";
    t.answer<frmTip>([&](frmTip& w) {
        const QString shown = w.lblTipText.caption();
        EXPECT_TRUE(shown.startsWith("That the tip.sdf file was not found? \r\n\r\n"));
        EXPECT_TRUE(shown.endsWith("Re-install the language pack."));
        EXPECT_TRUE(w.Tips.isEmpty());
        w.cmdNextTip.onClick();
        // With no tips, Next Tip leaves the message unchanged.
        EXPECT_EQ(w.lblTipText.caption(), shown);
        w.cmdOk.onClick();
    });
    t->commands.run("Menu.Show.Tips");
}

// The box shows the setting; ticking it turns the wizard at start off,
// unticking leaves the wizard alone.
TEST(Tips, TheStartUpBoxFollowsAndSetsTheSetting) {
    TestProgram t;
    t.main();
    TipFile(t, {"Only tip"});
    frmSettings& s = t->settings();
    struct Case {
        int tipsBefore, wizardBefore, click;
        int tipsAfter, wizardAfter;
    };
    // Traced: {0, 1, 1, 1, 0} ticks the box on tips off and wizard on, giving tips 1 and wizard 0;
    // {1, 0, 0, 0, 0} unticks, giving tips 0 with the wizard left at 0; a click of -1 changes
    // nothing.
    const Case cases[] = {{0, 1, 1, 1, 0}, {1, 0, 0, 0, 0}, {0, 1, -1, 0, 1}, {1, 0, -1, 1, 0}};
    for (const Case& c : cases) {
        // Storing a tips tick of 1 clears the wizard, so the wizard is stored again afterwards to
        // reach the case's start state.
        s.StoreStartupTick(5, c.wizardBefore);
        s.StoreStartupTick(4, c.tipsBefore);
        s.StoreStartupTick(5, c.wizardBefore);
        t.answer<frmTip>([&](frmTip& w) {
            EXPECT_EQ(w.chkLoadTipsAtStartup.value(), c.tipsBefore) << "shows the setting";
            if (c.click >= 0) w.chkLoadTipsAtStartup.setValue(c.click);
            w.cmdOk.onClick();
        });
        t->commands.run("Menu.Show.Tips");
        EXPECT_EQ(s.Check7[4].value(), c.tipsAfter);
        EXPECT_EQ(s.Check7[5].value(), c.wizardAfter);
    }
}

// After the splash, with "Show tips" ticked: the tips, reporting nothing.
TEST(Tips, TheSplashHandsOverToThem) {
    TestProgram t;
    t.main();
    TipFile(t, {"Only tip"});
    t->settings().StoreStartupTick(4, 1);
    // The tips-at-start tick must leave ShowTipsWindow set before it is called here.
    ASSERT_TRUE(t->shell.ShowTipsWindow);
    t.answer<frmTip>([](frmTip& w) {
        EXPECT_EQ(w.lblTipText.caption(), "Only tip");
        w.cmdOk.onClick();
    });
    t->shell.ShowTipsWindow();
    // Opened from the splash path, the tips report no code, unlike the menu's 108.
    EXPECT_EQ(t->macro.MacroAction.code, 0);
}

TEST(About, ShowsVersionBuildAuthorAndRotatesTheCredits) {
    TestProgram t;
    t.main();
    t.answer<frmAbout>([&](frmAbout& w) {
        EXPECT_EQ(w.lblTitle.caption(), "Mirel 4.0");
        EXPECT_EQ(w.lblBuild.caption(), "Build 400");
        EXPECT_EQ(w.Label2.caption(), "Programmed by " + w.AuthorLine())
            << "no language lines with the built-in texts";
        // The credits rotate on a running 3-second timer.
        EXPECT_TRUE(w.Timer1.isRunning());
        EXPECT_EQ(w.Timer1.interval(), 3000);
        const QStringList credits = w.CreditLines();
        ASSERT_EQ(credits.size(), 5);
        QStringList shown = {w.Label6.caption()};
        // Six ticks over five credits wrap round: seven captions from credit 0 through 4, then 0
        // and 1 again.
        for (int i = 0; i < 6; ++i) {
            w.Timer1.tick();
            shown << w.Label6.caption();
        }
        EXPECT_EQ(shown, QStringList({credits[0], credits[1], credits[2], credits[3], credits[4],
                                      credits[0], credits[1]}));
        window_look::SaveShot(w.window(), "small_about.png");
        EXPECT_EQ(t->macro.MacroAction.code, 0);
        w.cmdOk.onClick();
        // Ok stops the timer, and the menu's code 110 is reported after the window closes.
        EXPECT_FALSE(w.Timer1.isRunning());
    });
    ASSERT_TRUE(t->commands.run("Menu.About"));
    EXPECT_EQ(t->macro.MacroAction.code, 110);
}

TEST(About, NamesTheLanguagePackAndItsAuthor) {
    TestProgram t;
    t.main();
    t->shell.LanguageName = "Deutsch";
    t->shell.LanguageAuthor = "Mirel-Team";
    t.answer<frmAbout>([&](frmAbout& w) {
        // Language pack name and author follow the author line, each on a new CRLF line.
        EXPECT_EQ(w.Label2.caption(), "Programmed by " + w.AuthorLine() +
                                          "\r\nLanguage pack: Deutsch\r\nAuthor: Mirel-Team");
        // CurrentCredit starts at 0 at each opening.
        EXPECT_EQ(w.CurrentCredit, 0) << "every opening starts with the first credit";
        w.cmdOk.onClick();
    });
    t->commands.run("Menu.About");
}

// Online Help: a web address from i.set goes to the desktop's browser; with
// no address, or one that is no page, the help window shows the help centre
// and is never blank. Either way the command is reported once it is done.
TEST(Help, TheHelpIndexOpensTheWebPagesInTheBrowserOrTheHelpCentre) {
    const struct {
        const char* base;
        const char* browser; // the address the desktop's browser got, "" none
        // started is what the browser callback returns; false means no browser took the address.
        bool started = true; // a browser took it
    } cases[] = {
        {"http://help.example.invalid", "http://help.example.invalid/help/index.htm"},
        {"HTTPS://help.example.invalid/mirel/",
         "HTTPS://help.example.invalid/mirel/help/index.htm"},
        {"", ""},
        {"/no/such/folder", ""},
        {"http://h.example.invalid/help/", "http://h.example.invalid/help/index.htm", false}};
    for (const auto& c : cases) {
        TestProgram t;
        t.main();
        t->online.OnlineUrl = c.base;
        QStringList opened;
        // Records each address handed to the desktop and returns the case's started value.
        t->host.desktop.onOpenUrl = [&](const QString& a) { return opened << a, c.started; };
        Message seen;
        // When no browser takes the address, a message box answered Ok is expected, and its text
        // is recorded.
        if (!c.started) t.reply(AnswerOk, &seen);
        // With no browser address the help window must open; its browser sits 30 units left of
        // Picture1 and is 30 units wider and taller.
        if (!*c.browser)
            t.answer<frmHelp>([&](frmHelp& w) {
                EXPECT_TRUE(w.brwHelp.documentText().contains("help centre")) << c.base;
                EXPECT_EQ(w.brwHelp.left(), -30);
                EXPECT_EQ(w.brwHelp.width(), w.Picture1.width() + 30);
                EXPECT_EQ(w.brwHelp.height(), w.Picture1.height() + 30);
                EXPECT_EQ(t->macro.MacroAction.code, 0);
                w.cmdOk.onClick();
            });
        ASSERT_TRUE(t->commands.run("Menu.Online.Help"));
        EXPECT_EQ(opened, *c.browser ? QStringList{c.browser} : QStringList{}) << c.base;
        EXPECT_EQ(t->macro.MacroAction.code, 107) << c.base;
        if (!c.started) { // no browser: the address is given to open by hand
            EXPECT_TRUE(seen.text.contains(c.browser)) << seen.text.toStdString();
        }
    }
}

TEST(Help, LoadedOnItsOwnItShowsTheHelpCentre) {
    TestProgram t;
    // Built and loaded directly, not through the menu, the help window shows helpcenter.htm.
    frmHelp help(t.program());
    help.load();
    EXPECT_TRUE(help.brwHelp.locationURL().endsWith("System/helpcenter.htm"))
        << help.brwHelp.locationURL().toStdString();
    EXPECT_TRUE(help.brwHelp.documentText().contains("help centre"));
}

// Closing the news: unticked, the start-up news check goes off; either way a
// waiting splash counts down again, and a closed one stays closed.
TEST(News, ItsBoxAndTheSplashItHolds) {
    // box is the value put into the news window's box; splashOpen says whether a splash is loaded
    // and counting down; newsAfter is the expected start-up news setting.
    struct Case {
        int box;
        bool splashOpen;
        bool newsAfter;
    };
    for (const Case c : {Case{1, true, true}, Case{0, true, false}, Case{0, false, false}}) {
        TestProgram t;
        t.main();
        // The news check is ticked before every case, so the window opens ticked.
        t->settings().StoreStartupTick(3, 1);
        frmSplash& splash = t->splash();
        if (c.splashOpen) {
            splash.load();
            // The splash's Timer2 is its countdown; the news window disables it while open and, on
            // close, enables it again only if the splash is still loaded.
            splash.Timer2.setEnabled(true);
        }
        t.answer<frmOnlineMess>([&](frmOnlineMess& w) {
            EXPECT_EQ(w.Check1.value(), 1) << "ticked when it opens";
            EXPECT_FALSE(splash.Timer2.enabled()) << "the countdown waits";
            if (c.box == 1) window_look::SaveShot(w.window(), "small_news.png");
            w.Check1.setValue(c.box);
            w.Command1.onClick();
        });
        {
            // The news window lives in an inner block, so it is destroyed after its modal call and
            // before the checks below.
            frmOnlineMess news(t.program());
            news.showModal();
        }
        EXPECT_EQ(t->settings().startupCheckNews(), c.newsAfter) << c.box;
        // A closed splash keeps its timer off and is not loaded again by the news window.
        EXPECT_EQ(splash.Timer2.enabled(), c.splashOpen) << c.splashOpen;
        EXPECT_EQ(splash.isLoaded(), c.splashOpen) << "a closed splash is not opened again";
        if (c.splashOpen) splash.unload();
        t.main().hide();
    }
}

TEST(Wizard, TheMenuShowsItsHelpPageOnlyWithAutoHelp) {
    TestProgram t;
    frmMain& m = t.main();
    int shown = 0;
    // Counts wizard openings instead of showing the wizard window.
    t->shell.ShowWizardWindow = [&] { ++shown; };
    for (int autoHelp : {0, 1}) {
        t->settings().Check7[6].setValue(autoHelp);
        // The tab is reset to 0 before each run, so only Auto Help can move it to tab 1, where
        // main_wiz.htm is loaded.
        m.SSTab1.setTab(0);
        ASSERT_TRUE(t->commands.run("Menu.Wizard.Show"));
        EXPECT_EQ(m.SSTab1.tab(), autoHelp) << autoHelp;
        if (autoHelp) {
            EXPECT_TRUE(m.brwHelp.locationURL().endsWith("main_wiz.htm"));
        }
    }
    EXPECT_EQ(shown, 2);
}

// Every small window: no title bar, dragged by its strip with the grip point
// under the pointer, opened centred over the main window.
TEST(SmallWindows, AreDraggedByTheirStripAndOpenOverTheMainWindow) {
    TestProgram t;
    frmMain& m = t.main();
    // The main window is placed at a known position with its minimum size, so each small window's
    // centre can be compared with it.
    m.move(1500, 1200, frmMain::MinWidth, frmMain::MinHeight);
    m.show();
    frmTip tip(t.program());
    frmAbout about(t.program());
    frmHelp help(t.program());
    frmOnlineMess news(t.program());
    struct Window {
        platform::Form* form;
        platform::PictureBox* strip;
    };
    // The six borderless windows, each paired with the strip that drags it.
    const Window windows[] = {{&tip, &tip.pMove},
                              {&about, &about.pMove},
                              {&help, &help.pMove},
                              {&news, &news.pMove},
                              {&t->control(), &t->control().pMove},
                              {&t->preview(), &t->preview().pMove}};
    for (const Window& w : windows) {
        const std::string name = w.form->name().toStdString();
        EXPECT_EQ(w.form->style(), platform::Form::Style::Borderless) << name;
        w.form->show();
        // The centres must match the main window's within 15 units on each axis.
        EXPECT_NEAR(w.form->left() + w.form->width() / 2, m.left() + m.width() / 2, 15) << name;
        EXPECT_NEAR(w.form->top() + w.form->height() / 2, m.top() + m.height() / 2, 15) << name;
        // Under a real window system (xvfb-run) also where the screen shows
        // it; the offscreen platform keeps windows inside its small screen.
        QApplication::processEvents();
        // The offscreen platform keeps windows inside its small screen, so the on-screen centres
        // are compared only on other platforms.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            const QRect on = w.form->window()->geometry(), main = m.window()->geometry();
            EXPECT_NEAR(on.center().x(), main.center().x(), 2) << name;
            EXPECT_NEAR(on.center().y(), main.center().y(), 2) << name;
        }
        const int left = w.form->left(), top = w.form->top();
        // Mouse down at (450, 45) then a move to (750, 105) shifts the window by the pointer's
        // offset, 300 across and 60 down; the pointer shows SizeAll during the drag and is back to
        // default after the button is released.
        w.strip->onMouseDown(platform::LeftButton, 0, 450, 45);
        EXPECT_EQ(t->host.screen.mousePointer(), platform::Screen::PointerSizeAll) << name;
        w.strip->onMouseMove(platform::LeftButton, 0, 750, 105);
        w.strip->onMouseUp(platform::LeftButton, 0, 750, 105);
        EXPECT_EQ(t->host.screen.mousePointer(), platform::Screen::PointerDefault) << name;
        EXPECT_EQ(w.form->left(), left + 300) << name;
        EXPECT_EQ(w.form->top(), top + 60) << name;
        // After mouse up, further moves no longer drag the window.
        w.strip->onMouseMove(platform::LeftButton, 0, 900, 900);
        EXPECT_EQ(w.form->left(), left + 300) << name << ": no drag after the button is up";
        w.form->hide();
    }
    m.hide();
}

// The progress and preview windows keep what they show: their close
// buttons, and the window system's close, only hide them.
TEST(SmallWindows, ProgressAndPreviewOnlyHideOnClose) {
    TestProgram t;
    t.main();
    frmControl& control = t->control();
    // The progress window starts with its automatic close unticked.
    EXPECT_EQ(control.Label3.caption(), "File Info");
    EXPECT_EQ(control.chkClose.caption(), "Close automatic");
    EXPECT_EQ(control.chkClose.value(), 0);
    control.show();
    control.Text1.setText("File opened: a.srt");
    window_look::SaveShot(control.window(), "small_control.png");
    // Its Ok only hides it; the text stays for the next showing.
    control.cmdOk.onClick();
    EXPECT_FALSE(control.visible());
    EXPECT_EQ(control.Text1.text(), "File opened: a.srt");

    frmPreview& preview = t->preview();
    preview.show();
    preview.List1.addItem("1");
    // The preview's close hides it but keeps it loaded with its list.
    preview.Command1.onClick();
    EXPECT_FALSE(preview.visible());
    EXPECT_TRUE(preview.isLoaded());
    EXPECT_EQ(preview.List1.listCount(), 1);
    // The window system's close likewise only hides both windows; they stay loaded.
    for (platform::Form* w : std::initializer_list<platform::Form*>{&control, &preview}) {
        w->show();
        w->requestClose();
        EXPECT_FALSE(w->visible()) << w->name().toStdString();
        EXPECT_TRUE(w->isLoaded()) << w->name().toStdString();
    }
}

// The windows that unload on close go with Escape.
TEST(SmallWindows, EscapeUnloadsThem) {
    TestProgram t;
    t.main();
    frmTip tip(t.program());
    frmAbout about(t.program());
    frmHelp help(t.program());
    frmOnlineMess news(t.program());
    // These four windows unload on close, and Escape sent to each top-level window unloads it.
    for (platform::Form* w : std::initializer_list<platform::Form*>{&tip, &about, &help, &news}) {
        w->show();
        QTest::keyClick(w->window(), Qt::Key_Escape);
        EXPECT_FALSE(w->isLoaded()) << w->name().toStdString();
    }
}

} // namespace
