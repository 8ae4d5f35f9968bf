// The transfer control against a real FTP server on 127.0.0.1: files fetched
// and sent whole, failures with the server's reply, a partial or failed GET
// never replacing a file, Cancel at any moment, and a server that never
// answers failing after the time limit.

#include "platform/Inet.h"
#include "support/FileBytes.h"
#include "support/FtpServer.h"
#include "support/ProcessMaps.h"
#include "support/SilentServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::Inet;

// A control with the states it reported.
struct Watched {
    // Each Watched owns its own control, so two requests can run side by side in one test.
    Inet inet;
    std::vector<int> states;
    Watched() {
        inet.onStateChanged = [this](int s) { states.push_back(s); };
    }
    // A request has ended once the last state reported is an error or completion; an empty list
    // means it has not.
    bool ended() const {
        return !states.empty() &&
               (states.back() == Inet::StateError || states.back() == Inet::ResponseCompleted);
    }
    // Returns -1 at once when Execute refuses the request; otherwise it turns the event loop until
    // the request ends and returns the last state. The states are cleared first, so each run sees
    // only its own.
    int run(const QString& url, const QString& operation) {
        states.clear();
        if (!inet.Execute(url, operation)) return -1;
        EXPECT_TRUE(runEventsUntil([this] { return ended(); })) << operation.toStdString();
        return states.empty() ? -1 : states.back();
    }
};

struct InetTest : ::testing::Test {
    // The server and the temporary folder live for one test, so files written on either side never
    // reach the next test.
    FtpServer server;
    QTemporaryDir local;
    Watched w;
    void SetUp() override { ASSERT_TRUE(server.running()) << "pyftpdlib did not start"; }
    // Local paths are built inside the temporary folder, and names with blanks are passed through
    // as they are.
    QString file(const QString& name) const { return local.path() + "/" + name; }
};

TEST_F(InetTest, GetFetchesTheWholeFileAndReportsProgressStates) {
    QByteArray big;
    // 20000 numbered lines, each ending in CR LF, so the local copy can be compared byte for byte.
    for (int i = 0; i < 20000; ++i)
        big += "line " + QByteArray::number(i) + "\r\n";
    server.write("list.sdf", big);
    int progress = 0;
    w.inet.onProgress = [&] { ++progress; };
    // Execute itself returns false here, so run() gives -1 and no state is reported.
    EXPECT_EQ(w.run(server.address(), "GET list.sdf " + file("in folder/list.sdf")), -1)
        << "a local folder that does not exist is refused at once";
    EXPECT_TRUE(w.inet.ResponseInfo().startsWith("Cannot write"))
        << w.inet.ResponseInfo().toStdString();

    EXPECT_EQ(w.run(server.address(), "GET list.sdf " + file("list copy.sdf")),
              Inet::ResponseCompleted);
    EXPECT_EQ(readBytes(file("list copy.sdf")), big) << "a local path may hold blanks";
    // The first state reported is Connecting, and ReceivingResponse appears somewhere among the
    // rest.
    EXPECT_EQ(w.states.front(), Inet::Connecting);
    EXPECT_NE(std::find(w.states.begin(), w.states.end(), int(Inet::ReceivingResponse)),
              w.states.end());
    EXPECT_GT(progress, 0);
    // bytesDone counts every byte of the file once the GET has completed.
    EXPECT_EQ(w.inet.bytesDone(), big.size());
    EXPECT_FALSE(w.inet.StillExecuting());
}

TEST_F(InetTest, AFailedGetLeavesTheOldFileAndSaysWhy) {
    writeFileAt(file("kept.sdf"), "old content");
    EXPECT_EQ(w.run(server.address(), "GET missing.sdf " + file("kept.sdf")), Inet::StateError);
    // The server's reply code 550 is kept, and ResponseInfo gives a readable reason.
    EXPECT_EQ(w.inet.ResponseCode(), 550);
    EXPECT_TRUE(w.inet.ResponseInfo().startsWith("The file is not on the server"))
        << w.inet.ResponseInfo().toStdString();
    EXPECT_EQ(readBytes(file("kept.sdf")), "old content");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList({"kept.sdf"}))
        << "no temporary file is left behind";
}

TEST_F(InetTest, PutSendsTheFileUnderTheRemoteName) {
    writeFileAt(file("my file.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n");
    // PUT names the local file first and the remote name last, the reverse of GET.
    EXPECT_EQ(w.run("127.0.0.1:" + QString::number(server.port()),
                    "PUT " + file("my file.srt") + " new_my_file.srt"),
              Inet::ResponseCompleted)
        << "a bare host and port is an FTP address";
    // The server's copy is checked only after waiting, up to 3000, for it to appear there.
    EXPECT_TRUE(runEventsUntil([&] { return server.read("new_my_file.srt").size() > 0; }, 3000));
    EXPECT_EQ(server.read("new_my_file.srt"), readBytes(file("my file.srt")));

    // A local file that does not exist is refused by Execute, so no state arrives and run()
    // returns -1.
    EXPECT_EQ(w.run(server.address(), "PUT " + file("gone.srt") + " new_gone.srt"), -1);
    EXPECT_TRUE(w.inet.ResponseInfo().startsWith("Cannot read"));
}

// A control that never sends costs nothing of libcurl; the first request loads it.
TEST_F(InetTest, TheTransferLibraryIsLoadedWithTheFirstRequestOnly) {
    const QStringList curl{QStringLiteral("libcurl")};
    // mappedLibraries lists the mapped libraries whose names match "libcurl"; none may be mapped
    // before this control's first request.
    EXPECT_EQ(mappedLibraries(curl), QStringList()) << "before any request";
    server.write("version.sdf", "40118\r\n");
    EXPECT_EQ(w.run(server.address(), "GET version.sdf"), Inet::ResponseCompleted);
    EXPECT_EQ(mappedLibraries(curl).size(), 1);
}

TEST_F(InetTest, GetWithoutALocalPathKeepsTheDataForGetChunk) {
    server.write("version.sdf", "40118\r\n");
    EXPECT_EQ(w.run(server.address(), "GET version.sdf"), Inet::ResponseCompleted);
    // GetChunk hands out the kept data in order: 3 bytes, then the remaining 4 although 100 were
    // asked, then empty once everything is read.
    EXPECT_EQ(w.inet.GetChunk(3), "401");
    EXPECT_EQ(w.inet.GetChunk(100), "18\r\n");
    EXPECT_EQ(w.inet.GetChunk(100), "");
}

TEST_F(InetTest, CancelStopsAtAnyMomentWithoutAStateAndTheNextRequestRuns) {
    server.write("a.sdf", "first");
    writeFileAt(file("a.sdf"), "old");
    ASSERT_TRUE(w.inet.Execute(server.address(), "GET a.sdf " + file("a.sdf")));
    EXPECT_TRUE(w.inet.StillExecuting());
    // A second Execute while one runs is refused and leaves the first one running.
    EXPECT_FALSE(w.inet.Execute(server.address(), "GET a.sdf " + file("b.sdf")))
        << "one request at a time";
    w.inet.Cancel();
    EXPECT_FALSE(w.inet.StillExecuting());
    // A predicate that never holds makes runEventsUntil just turn the event loop for 300, so a
    // late state report would have time to arrive.
    runEventsUntil([] { return false; }, 300);
    EXPECT_TRUE(w.states.empty()) << "a cancelled request reports nothing";
    EXPECT_EQ(readBytes(file("a.sdf")), "old");

    // Cancelled once the transfer has begun.
    w.inet.onStateChanged = [&](int s) {
        w.states.push_back(s);
        // Cancelling inside the handler, while Connecting is reported, must stop the request with
        // no further state.
        if (s == Inet::Connecting) w.inet.Cancel();
    };
    ASSERT_TRUE(w.inet.Execute(server.address(), "GET a.sdf " + file("a.sdf")));
    runEventsUntil([&] { return !w.inet.StillExecuting(); }, 5000);
    runEventsUntil([] { return false; }, 300);
    EXPECT_EQ(w.states, std::vector<int>({Inet::Connecting}));
    EXPECT_EQ(readBytes(file("a.sdf")), "old");

    w.inet.onStateChanged = [&](int s) { w.states.push_back(s); };
    // After both cancels a new request runs to completion and replaces the local file.
    EXPECT_EQ(w.run(server.address(), "GET a.sdf " + file("a.sdf")), Inet::ResponseCompleted);
    EXPECT_EQ(readBytes(file("a.sdf")), "first");
}

// Two requests for one local file: the cancelled one's temporary file, which
// goes when the transfer thread lets it go, is not the other's.
TEST_F(InetTest, EachGetWritesATemporaryFileOfItsOwn) {
    FtpServer stalling(FtpServer::SilentAt{"downloaded,once"});
    stalling.write("list.sdf", "from the server");
    Watched first;
    ASSERT_TRUE(first.inet.Execute(stalling.address(), "GET list.sdf " + file("list.sdf")));
    // The first request is held until the server says it has gone silent, so it is still
    // transferring when the second request for the same local file starts.
    ASSERT_TRUE(runEventsUntil([&] { return stalling.timesSaid("silent at downloaded") > 0; }));
    ASSERT_TRUE(w.inet.Execute(stalling.address(), "GET list.sdf " + file("list.sdf")));
    // The first request is cancelled while the second runs; the second must still complete and
    // write the server's content.
    first.inet.Cancel();
    ASSERT_TRUE(runEventsUntil([&] { return w.ended(); }));
    EXPECT_EQ(w.states.back(), Inet::ResponseCompleted) << w.inet.ResponseInfo().toStdString();
    EXPECT_EQ(readBytes(file("list.sdf")), "from the server");
    runEventsUntil([] { return false; }, 300);
    // Hidden files are listed too, so a temporary file of either request would show; only the
    // final file may remain.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"list.sdf"}));
}

TEST_F(InetTest, AServerThatNeverAnswersFailsAfterTheTimeLimit) {
    SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    // The time limit is in seconds, as the message below shows; the test allows less than 8000 ms
    // of wall time.
    w.inet.setRequestTimeout(1);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(w.run(silent.address(), "GET version.sdf " + file("version.sdf")), Inet::StateError);
    EXPECT_LT(clock.elapsed(), 8000);
    // No reply came from the server, so the response code stays 0.
    EXPECT_EQ(w.inet.ResponseCode(), 0);
    EXPECT_TRUE(w.inet.ResponseInfo().startsWith("The server did not answer within 1 seconds"))
        << w.inet.ResponseInfo().toStdString();
    // A timed-out GET creates no local file.
    EXPECT_FALSE(QFile::exists(file("version.sdf")));
}

TEST_F(InetTest, AServerThatIsDownCannotBeReached) {
    // The server is destroyed at the end of the block, so its port is free again when the request
    // is made.
    int port = 0;
    {
        SilentServer closed; // a port that was free a moment ago
        port = closed.port();
    }
    EXPECT_EQ(w.run(QStringLiteral("ftp://127.0.0.1:%1").arg(port), "GET x.sdf " + file("x")),
              Inet::StateError);
    EXPECT_TRUE(w.inet.ResponseInfo().startsWith("The server cannot be reached"))
        << w.inet.ResponseInfo().toStdString();
}

// The cases show the rules: GET takes the remote name, then the rest of the line as the local
// path, which may hold blanks or be absent; PUT takes the local path first, blanks allowed, and
// the remote name as the last word; lower-case "get" is accepted; PUT with one argument, other
// verbs, a bare GET and empty text are invalid.
TEST(InetOperation, ReadsGetAndPutTexts) {
    struct Case {
        const char* text;
        bool valid, put;
        const char* remote;
        const char* local;
    };
    const Case cases[] = {
        {"GET sublist.sdf /opt/my mirel/sublist.sdf", true, false, "sublist.sdf",
         "/opt/my mirel/sublist.sdf"},
        {"get version.sdf", true, false, "version.sdf", ""},
        {"PUT /opt/my mirel/a b.srt new_a_b.srt", true, true, "new_a_b.srt",
         "/opt/my mirel/a b.srt"},
        {"PUT new_a.srt", false, false, "", ""},
        {"DELETE a.srt", false, false, "", ""},
        {"GET", false, false, "", ""},
        {"", false, false, "", ""},
    };
    for (const Case& c : cases) {
        const Inet::Operation op = Inet::ParseOperation(QString::fromUtf8(c.text));
        EXPECT_EQ(op.valid, c.valid) << c.text;
        // For an invalid operation the other fields are not checked.
        if (!c.valid) continue;
        EXPECT_EQ(op.put, c.put) << c.text;
        EXPECT_EQ(op.remote, QString::fromUtf8(c.remote)) << c.text;
        EXPECT_EQ(op.local, QString::fromUtf8(c.local)) << c.text;
    }
}

TEST(InetOperation, JoinsTheServerAddressAndTheName) {
    EXPECT_EQ(Inet::RemoteUrl("ftp.example.org", "sublist.sdf"),
              "ftp://ftp.example.org/sublist.sdf");
    // Blanks around the address and its trailing slash are dropped, and the name is
    // percent-encoded: a blank becomes %20 and # becomes %23.
    EXPECT_EQ(Inet::RemoteUrl(" ftp://h:21/subs/ ", "a b#1.ssf"), "ftp://h:21/subs/a%20b%231.ssf");
    // An address with its own scheme keeps it.
    EXPECT_EQ(Inet::RemoteUrl("http://h/dl", "version.sdf"), "http://h/dl/version.sdf");
}

} // namespace
