// A server that goes silent at any one reply holds neither the window nor
// Cancel nor Exit: a 20 ms timer on the window's thread keeps ticking, Cancel
// ends the request within a second, and Exit ends Mirel within a second of
// the user's last answer, telling what may be left on the server.

#include "OnlineFixture.h"
#include "document/frmMessageBox.h"
#include "fileio/FileCommands.h"
#include "shell/frmMain.h"
#include "support/ListItems.h"
#include "support/OwnDisplay.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

// The largest gap the window may show, with room for a machine busy with
// other work (the exit's writes are synced to the disk).
constexpr qint64 MaxGapMs = 250;

// The largest gap between the ticks of a 20 ms timer on the window's thread.
struct Ticks {
    QTimer timer;
    QElapsedTimer since;
    qint64 largest = 0;
    Ticks() {
        since.start();
        timer.callOnTimeout([this] { largest = std::max(largest, since.restart()); });
        timer.start(20);
    }
};

// A program whose server goes silent; it sends or fetches, and runs until
// the server held its reply back.
struct Silenced {
    TestProgram t;
    int ends = 0;
    explicit Silenced(FtpServer& server) {
        t.writeFile("System/i.set", crlf({"", server.address()}));
        t.writeFile("System/Settings/set.sdf", StartupSettings(false, false, false));
        t->shell.EndProgram = [this] { ++ends; };
        t.main().load();
        t->online.Inet1.setRequestTimeout(3); // a wait in libcurl would show in the ticks
    }
    OnlineTab& tab() { return t.main().online; }
    bool idle() { return t->online.Requests().empty() && !t->online.Inet1.CleaningUp(); }
    void start(bool upload) {
        if (!upload) return t.main().onlineLists.Command38.onClick(); // Update
        mustLoad(t.program(), t.writeFile("a/big.srt", SubRip(1000, "A line worth sending")));
        tab().Command39.onClick();
    }
};

// The transfer runs into the silence; then Cancel (or Exit, Yes) ends it.
void SilentAt(const char* where) {
    FtpServer server(FtpServer::SilentAt{where});
    ASSERT_TRUE(server.running());
    server.write("sublist.sdf", crlf({"Film;film_en;subrip;English;Ann;"}));
    const QByteArray silent = QByteArray("silent at ") + where;
    const bool upload = silent.endsWith("uploaded") || silent.endsWith("dele");
    const bool leaves = silent.endsWith("dele"); // the part sent cannot be deleted
    for (const bool exit : {false, true}) {
        SCOPED_TRACE(exit ? "Exit" : "Cancel");
        auto p = std::make_unique<Silenced>(server);
        p->start(upload);
        Ticks ticks; // from the request's start
        const int before = server.timesSaid(silent);
        if (!leaves) {
            ASSERT_TRUE(runEventsUntil([&] { return server.timesSaid(silent) > before; }, 8000));
        }
        runEventsUntil([] { return false; }, 500); // the transfer runs, or waits on the server
        Message left, asked;
        if (exit && upload) p->t.reply(AnswerYes, &asked);
        if (leaves) p->t.reply(AnswerOk, &left);
        QElapsedTimer took;
        took.start();
        if (exit) {
            p->t.main().mnuExit.click();
            EXPECT_EQ(p->ends, 1);
        } else {
            p->tab().cmdTransferCancel.onClick();
            EXPECT_TRUE(runEventsUntil([&] { return p->t->online.Requests().empty(); }, 3000));
        }
        EXPECT_LT(took.elapsed(), 1000) << "ms to end the transfer";
        // Under 100 ms on a quiet machine; a wait on the server would be 3 s.
        EXPECT_LT(ticks.largest, MaxGapMs) << "ms the window did not answer";
        if (exit) {
            took.restart();
            p.reset(); // the transfer control goes without a wait, as the process ends
            EXPECT_LT(took.elapsed(), 1000);
        }
        if (leaves) {
            // Cancel waits for the server's answer; only the exit gives it up.
            if (!exit) {
                EXPECT_TRUE(runEventsUntil([&] { return !left.text.isEmpty(); }, 8000));
            }
            // What the server may hold is never more than was sent, nor "a part" of all of
            // it; the server, asked to delete it, may still do so.
            const QRegularExpressionMatch said =
                QRegularExpression("^new_big\\.srt (may be on the server(, whole or in part "
                                   "\\([0-9,]+ bytes were sent\\)| in part \\(up to ([0-9,]+) "
                                   "of ([0-9,]+) bytes\\))|on the server holds ([0-9,]+) of "
                                   "([0-9,]+) bytes): delete it there\\. The server did not "
                                   "answer when Mirel asked it to delete the file: it may "
                                   "still do so\\.$")
                    .match(left.text);
            ASSERT_TRUE(said.hasMatch()) << left.text.toStdString();
            for (const int part : {3, 5})
                if (said.hasCaptured(part)) {
                    EXPECT_LT(QString(said.captured(part)).remove(',').toLongLong(),
                              QString(said.captured(part + 1)).remove(',').toLongLong());
                }
            EXPECT_GT(server.timesSaid(silent), before) << "the clean-up asked for the deletion";
        }
        if (p) p->t.main().hide();
    }
}

TEST(Silences, NoSilentServerHoldsTheWindowCancelOrExit) {
    for (const char* where : FtpServer::SilentPoints) {
        SCOPED_TRACE(where);
        SilentAt(where);
    }
}

TEST(Silences, ARefusedLoginNamesTheServer) {
    FtpServer server(FtpServer::SilentAt{"refuse"});
    Silenced s(server);
    Message seen;
    s.t.reply(AnswerOk, &seen);
    s.start(false);
    ASSERT_TRUE(runEventsUntil([&] { return s.idle(); }));
    EXPECT_EQ(seen.text, "The server refused the login: " + server.address());
    s.t.main().hide();
}

// ---- What the server does late, or not at all, is what Mirel tells ----------------------

const QByteArray Big = SubRip(1000, "A line worth sending");

bool SentWhole(FtpServer& server, const QString& name, const QByteArray& content) {
    const QByteArray held = server.read(name);
    return held.startsWith(content + "<Mirel>") && held.endsWith("</Mirel>\r\n");
}

// Sends (or updates), lets it run until `until` and ends idle; "" waits for nothing.
void RunUntil(Silenced& p, FtpServer& server, bool upload, const QByteArray& until,
              const std::function<void()>& then = {}) {
    p.start(upload);
    if (!until.isEmpty()) {
        ASSERT_TRUE(runEventsUntil([&] { return server.timesSaid(until) > 0; }));
    }
    if (then) then();
    ASSERT_TRUE(runEventsUntil([&] { return p.idle(); }));
}

// Cancel while bytes move (or at the server's silence); then `again`.
void CancelThen(Silenced& p, FtpServer& server, bool upload, const QByteArray& until,
                const std::function<void()>& again) {
    RunUntil(p, server, upload, until, [&] {
        p.tab().cmdTransferCancel.onClick();
        again();
    });
}

QStringList Parts(Silenced& p) {
    return QDir(p.t.folder()).entryList({"*.mirel-part"}, QDir::Files | QDir::Hidden);
}

// Exit's question is open while the upload ends, or fails: Yes tells that
// before Mirel ends.
void ExitWithTheQuestionOpen(Silenced& p, FtpServer& server, const QByteArray& ending,
                             const QStringList& told) {
    p.t->online.Inet1.setRequestTimeout(60);
    p.start(true);
    p.t.answer<frmMessageBox>([&](frmMessageBox& m) {
        EXPECT_TRUE(runEventsUntil([&] { return server.timesSaid(ending) > 0; }, 8000));
        runEventsUntil([] { return false; }, 500);
        m.cmdActionClick(frmMessageBox::Yes);
    });
    std::vector<Message> seen(told.size());
    for (Message& m : seen)
        p.t.reply(AnswerOk, &m);
    p.t.main().mnuExit.click();
    EXPECT_EQ(p.ends, 1);
    for (qsizetype i = 0; i < told.size(); ++i)
        EXPECT_TRUE(QRegularExpression(told[i]).match(seen[i].text).hasMatch())
            << seen[i].text.toStdString();
}

TEST(Silences, WhatTheServerDoesLateIsWhatMirelTells) {
    using Row = std::function<void(Silenced&, FtpServer&)>;
    const std::tuple<const char*, const char*, Row> rows[] = {
        {"Cancel, then Send: the deletion carried out 3 s late", "never,late=3",
         [](Silenced& p, FtpServer& server) {
             CancelThen(p, server, true, "took 8 KB", [&] {
                 p.tab().Command39.onClick();
                 EXPECT_EQ(p.tab().lblTransfer.caption(),
                           "Sending big.srt waits for the deletion of new_big.srt");
             });
             runEventsUntil([] { return false; }, 1500); // a late deletion would come now
             EXPECT_TRUE(SentWhole(server, "new_big.srt", Big));
             EXPECT_EQ(p.tab().lblTransfer.caption(), "Sending big.srt: done.");
         }},
        {"Exit while the list is fetched leaves no part of it", "downloaded",
         [](Silenced& p, FtpServer& server) {
             RunUntil(p, server, false, "silent at downloaded",
                      [&] { p.t.main().mnuExit.click(); });
             EXPECT_EQ(p.ends, 1);
             EXPECT_EQ(Parts(p), QStringList());
         }},
        {"two documents of one name are each sent and told", "never",
         [](Silenced& p, FtpServer& server) {
             const QByteArray small = SubRip(3, "From b");
             RunUntil(p, server, true, "", [&] {
                 mustLoad(p.t.program(), p.t.writeFile("b/big.srt", small));
                 p.tab().Command39.onClick();
             });
             EXPECT_TRUE(SentWhole(server, "new_big.srt", Big));
             EXPECT_TRUE(SentWhole(server, "new_big-2.srt", small));
             const QStringList log = itemsOf(p.tab().List8);
             EXPECT_EQ(log.filter("File transfer completed.").size(), 2);
             EXPECT_EQ(log.filter(p.t.folder() + "/a/big.srt, sent as new_big.srt:").size(), 1)
                 << "a's end is told under its own name, not b's";
         }},
        {"silent after the last byte: the line says so", "uploaded",
         [](Silenced& p, FtpServer& server) {
             RunUntil(p, server, true, "silent at uploaded", [&] {
                 runEventsUntil([] { return false; }, 300);
                 EXPECT_TRUE(
                     QRegularExpression("^Sending big\\.srt: ([0-9,]+) bytes sent, awaiting "
                                        "the server's answer$")
                         .match(p.tab().lblTransfer.caption())
                         .hasMatch())
                     << p.tab().lblTransfer.caption().toStdString();
                 p.tab().cmdTransferCancel.onClick();
             });
         }},
        {"a SIZE that differs fails, its part deleted", "never,size+100",
         [](Silenced& p, FtpServer& server) {
             Message seen;
             p.t.reply(AnswerOk, &seen);
             RunUntil(p, server, true, "");
             EXPECT_TRUE(seen.text.startsWith("The server holds ")) << seen.text.toStdString();
             EXPECT_FALSE(server.exists("new_big.srt"));
         }},
        {"Cancel, then Send: the deletion never answered", "dele",
         [](Silenced& p, FtpServer& server) {
             Message first, second;
             p.t.reply(AnswerOk, &first);
             p.t.reply(AnswerOk, &second);
             CancelThen(p, server, true, "took 8 KB", [&] { p.tab().Command39.onClick(); });
             runEventsUntil([] { return false; }, 300);
             const QString both = first.text + "\n" + second.text;
             EXPECT_TRUE(both.contains("the file was not sent again, lest it be deleted with "
                                       "it: new_big.srt"))
                 << both.toStdString();
             EXPECT_TRUE(both.contains("bytes: delete it there. The server did not answer when "
                                       "Mirel asked it to delete the file: it may still do so."));
         }},
        {"Exit, the question open: the upload ends", "never",
         [](Silenced& p, FtpServer& server) {
             ExitWithTheQuestionOpen(p, server, "stored", {"^Sending big\\.srt: done\\.$"});
         }},
        {"Exit, the question open: the upload is cut, its part never deleted", "dele,cut=32768",
         [](Silenced& p, FtpServer& server) {
             ExitWithTheQuestionOpen(
                 p, server, "silent at dele",
                 {"^The server (broke off before the whole file was sent|refused the file): "
                  "new_big\\.srt$",
                  "^new_big\\.srt on the server holds 32,768 of [0-9,]+ bytes: delete it there\\. "
                  "The server did not answer when Mirel asked it to delete the file: it may "
                  "still do so\\.$"});
         }},
    };
    for (const auto& [what, modes, row] : rows) {
        SCOPED_TRACE(what);
        FtpServer server(FtpServer::SilentAt{modes});
        ASSERT_TRUE(server.running());
        server.write("sublist.sdf", crlf({"Film;film_en;subrip;English;Ann;"}));
        Silenced p(server);
        row(p, server);
        p.t.main().hide();
    }
}

} // namespace

// A click on Send made while a load runs (here held in the window system's
// queue, as during a long load) runs after the load, and sends the document
// just loaded.
TEST(Silences, ASendClickedDuringALoadSendsTheLoadedDocument) {
    if (runInChildOnOwnDisplay()) return;
    FtpServer server;
    ASSERT_TRUE(server.running());
    TestProgram t;
    t.writeFile("System/i.set", crlf({"", server.address()}));
    t.writeFile("System/Settings/set.sdf", StartupSettings(false, false, false));
    t.main().load();
    t.main().show();
    mustLoad(t.program(), t.writeFile("a/x.srt", SubRip(400, "From a")));
    const QString b = t.writeFile("b/x.srt", SubRip(3, "From b"));
    t.main().tabMain.setTab(frmMain::TabOnline);
    t.main().online.SSTab5.setTab(1); // the upload page
    QWidget* send = t.main().online.Command39.widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(send->window()));
    const QPoint at = send->mapToGlobal(send->rect().center());
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(at.x()),
                                            QString::number(at.y()), "click", "1"}),
              0);
    QThread::msleep(300);                 // the click waits in the queue
    t->fileCommands.OpenFile(b, 0, true); // as the Recent node opens it
    ASSERT_TRUE(
        runEventsUntil([&] { return server.exists("new_x.srt") && t->online.Requests().empty(); }));
    EXPECT_TRUE(server.read("new_x.srt").startsWith(SubRip(3, "From b") + "<Mirel>"))
        << server.read("new_x.srt").left(80).toStdString();
    t.main().hide();
}
