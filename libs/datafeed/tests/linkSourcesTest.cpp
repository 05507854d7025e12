// Serial-port and TCP sources against peers run by the tests: a pseudo-terminal pair stands
// for the serial device, a loopback server for the TCP peer.
#include "datafeed/datafeedMgr.h"
#include "datafeed/serialData.h"
#include "datafeed/socketData.h"
#include "param/markCtrlData.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

// Expected where the peer hangs up without sending a byte ("bye" over TCP, "gone" on the serial
// line), as distinct from err::kTimeout, where the line stays open but silent.
constexpr SdkError kNothingReceived = 0x300053;
using Ms = std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// The sources' time-out where the case is about the answer, not the time-out: the peers answer
// within milliseconds, and a loaded machine may hold them up for far longer than the time-out
// the silent cases wait out.
constexpr uint32_t kAnswerTimeoutMs = 10000;
// The silent cases wait this out in full, so raising it lengthens the run by the same amount per
// case.
constexpr uint32_t kSilentTimeoutMs = 300;

// How the last answer went out: written answers, and the widest pause between two of its
// pieces as the peer wrote them (the peers run one answer at a time).
std::atomic<int> g_answersSent{0};
// Written on the peer's thread and read on the test's, hence atomic; being global, it describes
// the latest answer of whichever peer ran last.
std::atomic<long long> g_widestPieceGapMs{0};

// Waits (at most a minute) until the peer has written an answer after the first `sent`.
bool waitForAnswerAfter(int sent) {
    // The caller has to read g_answersSent before it triggers the request. Read afterwards, the
    // count may already include the answer, and this would wait out the whole minute and fail.
    const auto giveUp = SteadyClock::now() + std::chrono::minutes(1);
    while (g_answersSent.load() <= sent) {
        if (SteadyClock::now() > giveUp) return false;
        std::this_thread::sleep_for(Ms(1));
    }
    return true;
}

// The value a source read from an answer in pieces. Pieces written closer together than the
// source's quiet gap are one value; a peer held up past the gap between them (a loaded
// machine) ends the answer after its first piece, which is the design too, so either is right.
void expectPiecesRead(const std::wstring& got, const std::wstring& whole, const std::wstring& firstPiece,
                      int quietGapMs) {
    const long long gap = g_widestPieceGapMs.load();
    // The 10 ms margin allows for the reader seeing a slightly wider pause than the peer measured.
    // For a quiet gap of 100, say, a pause of 89 ms demands the whole value, while 90 ms accepts
    // the first piece too.
    if (gap < quietGapMs - 10) {
        EXPECT_EQ(got, whole) << "pieces " << gap << " ms apart are one answer";
    } else {
        EXPECT_TRUE(got == whole || got == firstPiece) << "pieces " << gap << " ms apart";
    }
}

// How a peer answers one request: pieces written with a pause between them; close after.
struct Answer {
    // May be empty: nothing is written then, but sendAnswer still counts it as an answer sent.
    std::vector<std::string> pieces;
    bool closeAfter = false;
};

// Reads whatever the request is, waiting at most waitMs.
std::string readRequest(int fd, int waitMs) {
    // Returns an empty string on time-out, hang-up or read error alike; callers tell these apart,
    // if at all, by what poll told them before.
    std::string got;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN)) {
        char buf[256];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, size_t(n));
        // Only the first byte gets the caller's wait. After that, 30 ms of silence ends the
        // request, so a request arriving in several reads is still joined into one.
        waitMs = 30;
    }
    return got;
}

void sendAnswer(int fd, const Answer& a) {
    // Stays 0 for an answer of one piece or none. For more, each pause runs from the end of one
    // write to just before the next, so it includes time the thread was held up beyond the 20 ms
    // sleep.
    long long widest = 0;
    auto written = SteadyClock::now();
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        if (i) {
            std::this_thread::sleep_for(Ms(20));
            widest = std::max<long long>(
                widest, std::chrono::duration_cast<Ms>(SteadyClock::now() - written).count());
        }
        (void)!::write(fd, a.pieces[i].data(), a.pieces[i].size());
        written = SteadyClock::now();
    }
    // Has to be stored before the count goes up: waitForAnswerAfter returns on the count, and the
    // test then reads the gap at once. The other way round it could read the previous answer's
    // gap.
    g_widestPieceGapMs = widest;
    ++g_answersSent;
}

// ---- TCP -------------------------------------------------------------------------------

class LoopbackServer {
public:
    explicit LoopbackServer(std::function<Answer(const std::string&)> answer) : m_answer(std::move(answer)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        ::listen(m_listen, 8);
        // sin_port was left 0 for bind, so the system picked a free port; getsockname reads back
        // which one, and the tests pass it on through port().
        socklen_t len = sizeof sa;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len);
        m_port = ntohs(sa.sin_port);
        // Started last, since run() polls m_listen straight away.
        m_thread = std::thread([this] { run(); });
    }
    ~LoopbackServer() {
        // The thread has to be joined before the listening socket is closed, because run() still
        // polls it. Its poll wakes at least every 20 ms, so an idle server notices the flag
        // quickly.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    uint16_t port() const { return m_port; }
    int accepts() const { return m_accepts; }
    int requests() const { return m_requests; }

private:
    void run() {
        std::vector<int> conns;
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            // The set is rebuilt on each pass: slot 0 is the listener, the connections follow from
            // slot 1.
            for (int c : conns) fds.push_back({c, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                int c = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) {
                    ++m_accepts;
                    // Joins the poll set on the next pass; fds was filled before this connection
                    // existed, so the loop below does not reach it yet.
                    conns.push_back(c);
                }
            }
            // Walks fds rather than conns, because a connection may be erased from conns inside
            // the loop.
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                const int c = fds[i].fd;
                // No wait is needed, as poll has already reported this descriptor. An empty result
                // therefore means the client has gone, and the connection is closed below without
                // counting a request.
                std::string req = readRequest(c, 0);
                Answer a;
                if (!req.empty()) {
                    // Counted before the answer goes out, so a test that has received its answer
                    // can compare requests() without waiting.
                    ++m_requests;
                    a = m_answer(req);
                    sendAnswer(c, a);
                }
                if (req.empty() || a.closeAfter) {
                    ::close(c);
                    conns.erase(std::find(conns.begin(), conns.end(), c));
                }
            }
        }
        for (int c : conns) ::close(c);
    }

    std::function<Answer(const std::string&)> m_answer;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepts{0};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

class LinkTest : public ::testing::Test {
protected:
    MarkCtrlData data;
    markContext ctx{data};
};

SocketDataParam tcpParam(uint16_t port, uint32_t timeout = kAnswerTimeoutMs, bool persistent = false) {
    // The address keeps its default, which has to reach the loopback interface the server listens
    // on.
    SocketDataParam p;
    p.port = port;
    p.timeout = timeout;
    p.persistentConnection = persistent;
    p.requestStr = "next?";
    return p;
}

TEST_F(LinkTest, TcpAnswers) {
    // Declared before the server, whose thread reads it by reference: the server is destroyed, and
    // its thread joined, first.
    const std::string longAnswer(1500, 'x');
    LoopbackServer server([&](const std::string& req) -> Answer {
        if (req == "split") return {{"A0", "01"}, false};
        if (req == "long") return {{longAnswer}, false};
        if (req == "garbled") return {{"\xC3\x28"}, false};
        if (req == "silent") return {{}, false};
        if (req == "bye") return {{}, true};
        return {{"A001"}, false};
    });
    // An empty firstPiece asks for an exact match with value. The failing cases expect "TEXT", the
    // value a new source starts with, so a failed read must leave it alone. The 1500 characters of
    // "long" come back as 1024, the most a source takes as one value.
    struct Case {
        const char* request;
        bool ok;
        SdkError code;
        std::wstring value;
        std::wstring firstPiece = {};  // of an answer in pieces
    } cases[] = {
        {"next?", true, 0, L"A001"},
        {"split", true, 0, L"A001", L"A0"},  // an answer in two pieces is one value
        {"long", true, 0, std::wstring(1024, L'x')},
        {"garbled", false, err::kParserFailed, L"TEXT"},
        {"silent", false, err::kTimeout, L"TEXT"},
        {"bye", false, kNothingReceived, L"TEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        SocketDataEntity s;
        EXPECT_EQ(s.getDescription(), L"TCP:give me string");
        SocketDataParam p = tcpParam(server.port(), c.code == err::kTimeout ? kSilentTimeoutMs : kAnswerTimeoutMs);
        p.requestStr = c.request;
        s.changeParam(p);
        SdkError e = 0;
        ASSERT_TRUE(s.markStart(ctx, e));
        // Read before the mark sends its request, as waitForAnswerAfter needs.
        const int sent = g_answersSent;
        const auto t0 = SteadyClock::now();
        EXPECT_EQ(s.markOnceBegin(ctx, e), c.ok);
        EXPECT_EQ(e, c.code);
        if (!c.firstPiece.empty()) {
            // A source that stopped after the first piece may return while the peer is still
            // writing the second. Waiting for the count makes sure the measured gap belongs to
            // this answer.
            ASSERT_TRUE(waitForAnswerAfter(sent));
            expectPiecesRead(s.getData(), c.value, c.firstPiece, SocketDataEntity::kQuietGapMs);
        } else {
            EXPECT_EQ(s.getData(), c.value);
        }
        if (c.code == err::kTimeout) {
            // Allows 10 ms of slack for timer rounding: with a time-out of 300 ms, 290 ms passes.
            EXPECT_GE(SteadyClock::now() - t0, Ms(kSilentTimeoutMs - 10)) << "waits the whole time-out";
        }
        s.markFinished(ctx);
    }

    // Nobody listening: the job cannot start.
    SocketDataEntity s;
    s.changeParam(tcpParam(1));
    SdkError e = 0;
    // The connection is made at markStart, so an unreachable peer shows here and not at the first
    // mark.
    EXPECT_FALSE(s.markStart(ctx, e));
    EXPECT_NE(e, 0u);
}

TEST_F(LinkTest, TcpConnectionsPerJobOrPersistent) {
    for (bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent" : "per job");
        // A new server for each mode, so its counts start at 0.
        LoopbackServer server([](const std::string&) -> Answer { return {{"ok"}, false}; });
        SocketDataEntity s;
        s.changeParam(tcpParam(server.port(), kAnswerTimeoutMs, persistent));

        // Reading a document connects to nothing.
        SeriObject obj(utils::JsonSave{});
        ASSERT_EQ(s.save(obj), 0u);
        SocketDataEntity loaded;
        // From here on only loaded marks. Its port and persistent flag came through the saved
        // JSON, so the counts below also depend on both being stored.
        ASSERT_EQ(loaded.load(obj), 0u);
        EXPECT_FALSE(loaded.isConnected());

        SdkError e = 0;
        for (int job = 0; job < 2; ++job) {
            ASSERT_TRUE(loaded.markStart(ctx, e));
            for (int mark = 0; mark < 3; ++mark) {
                ASSERT_TRUE(loaded.markOnceBegin(ctx, e)) << std::hex << e;
                EXPECT_EQ(loaded.getData(), L"ok");
            }
            loaded.markFinished(ctx);
            EXPECT_EQ(loaded.isConnected(), persistent);
        }
        // Two jobs of three marks make 6 requests in either mode. Connections differ: one per job
        // gives 2, a persistent source keeps its first and gives 1.
        EXPECT_EQ(server.requests(), 6);
        EXPECT_EQ(server.accepts(), persistent ? 1 : 2);

        // After an emergency stop the next mark connects again.
        loaded.emergencyStop(ctx);
        EXPECT_FALSE(loaded.isConnected());
        // No markStart comes before this mark, so the source has to open the connection itself,
        // adding one accept to the 1 or 2 so far.
        ASSERT_TRUE(loaded.markOnceBegin(ctx, e));
        EXPECT_EQ(server.accepts(), persistent ? 2 : 3);
        loaded.emergencyStop(ctx);
        ASSERT_TRUE(loaded.markStart(ctx, e)) << "a persistent source reconnects at the next job";
        EXPECT_TRUE(loaded.isConnected());
        loaded.emergencyStop(ctx);
    }
}

// ---- serial ----------------------------------------------------------------------------

class PtyDevice {
public:
    PtyDevice() {
        char name[256] = {};
        // If openpty fails the name stays empty, ok() returns false and the tests skip.
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) m_name = name;
    }
    ~PtyDevice() {
        // Joins first, because the serving thread uses both descriptors and may close them itself.
        // It then leaves them at -1, which keeps the checks below from closing them twice.
        stop();
        if (m_master >= 0) ::close(m_master);
        if (m_slave >= 0) ::close(m_slave);
    }
    bool ok() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }
    // Answers each request on its own thread until stopped.
    void serve(std::function<Answer(const std::string&)> answer) {
        // Takes its own copy of answer, so the caller's function may go out of scope. Call serve
        // once per device: assigning to a thread that is still joinable ends the program.
        m_thread = std::thread([this, answer] {
            while (!m_stop) {
                // The 20 ms wait bounds how long stop() blocks on an idle device; an empty result
                // just leads to another look at m_stop.
                std::string req = readRequest(m_master, 20);
                if (req.empty()) continue;
                Answer a = answer(req);
                sendAnswer(m_master, a);
                if (a.closeAfter) {
                    ::close(m_master);
                    m_master = -1;
                    ::close(m_slave);  // no one holds the line: it hangs up
                    m_slave = -1;
                    return;
                }
            }
        });
    }
    void stop() {
        m_stop = true;
        // The joinable check covers a device that was never served, and the second call that the
        // destructor makes after an explicit stop().
        if (m_thread.joinable()) m_thread.join();
    }

private:
    int m_master = -1;
    // Kept open by the device itself, so the master sees no hang-up while no source has the port
    // open.
    int m_slave = -1;
    std::string m_name;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

SerialDataParam serialParam(const std::string& port, uint32_t timeout = kAnswerTimeoutMs, bool persistent = false) {
    SerialDataParam p;
    p.port = port;
    p.baud = 115200;
    p.timeout = timeout;
    p.persistentConnection = persistent;
    return p;
}

TEST_F(LinkTest, SerialAnswers) {
    const std::string longAnswer(1500, 'y');
    // Each case carries its own answer and gets its own device, so here the request text does not
    // choose the reply. It must still be non-empty, since the device ignores an empty read.
    struct Case {
        const char* request;
        Answer answer;
        bool ok;
        SdkError code;
        std::wstring value;
        std::wstring firstPiece = {};  // of an answer in pieces
    } cases[] = {
        {"n", {{"12345"}, false}, true, 0, L"12345"},
        {"split", {{"123", "45"}, false}, true, 0, L"12345", L"123"},
        {"long", {{longAnswer}, false}, true, 0, std::wstring(1024, L'y')},
        {"garbled", {{"\xFF"}, false}, false, err::kParserFailed, L"TEXT"},
        {"silent", {{}, false}, false, err::kTimeout, L"TEXT"},
        {"gone", {{}, true}, false, kNothingReceived, L"TEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        PtyDevice dev;
        // Returns from the whole test, so the remaining cases are skipped as well.
        if (!dev.ok()) GTEST_SKIP() << "no pseudo-terminals here";
        const Answer answer = c.answer;
        dev.serve([answer](const std::string&) { return answer; });
        SerialDataEntity s;
        EXPECT_EQ(s.getDescription(), L"COM:give me string");
        SerialDataParam p = serialParam(dev.name(), c.code == err::kTimeout ? kSilentTimeoutMs : kAnswerTimeoutMs);
        p.requestStr = c.request;
        s.changeParam(p);
        SdkError e = 0;
        ASSERT_TRUE(s.markStart(ctx, e)) << std::hex << e;
        const int sent = g_answersSent;
        const auto t0 = SteadyClock::now();
        EXPECT_EQ(s.markOnceBegin(ctx, e), c.ok);
        EXPECT_EQ(e, c.code);
        if (!c.firstPiece.empty()) {
            ASSERT_TRUE(waitForAnswerAfter(sent));
            expectPiecesRead(s.getData(), c.value, c.firstPiece, SerialDataEntity::kQuietGapMs);
        } else {
            EXPECT_EQ(s.getData(), c.value);
        }
        if (c.code == err::kTimeout) {
            EXPECT_GE(SteadyClock::now() - t0, Ms(kSilentTimeoutMs - 10)) << "waits the whole time-out";
        }
        s.markFinished(ctx);
        // serialParam leaves the source non-persistent by default, so the port has to be closed
        // once the job finishes, after failed marks too.
        EXPECT_FALSE(s.isConnected());
    }
}

TEST_F(LinkTest, SerialOpensTerminalsOnlyAndWhenMarkingStarts) {
    const testing_fakes::TempDir dir("datafeedSerial");
    const std::string plainFile = dir.file("not-a-terminal");
    std::ofstream(plainFile) << "";
    // A regular file and a character device: both exist and can be opened, so the refusal has to
    // come from their not being terminals.
    for (const std::string& path : {plainFile, std::string("/dev/null")}) {
        SerialDataEntity s;
        s.changeParam(serialParam(path));
        SdkError e = 0;
        EXPECT_FALSE(s.markStart(ctx, e)) << path;
        EXPECT_EQ(e, err::kIllegalParam) << path;
    }

    PtyDevice dev;
    if (!dev.ok()) GTEST_SKIP() << "no pseudo-terminals here";
    dev.serve([](const std::string&) { return Answer{{"v"}, false}; });
    SerialDataEntity s;
    // Persistent, so that the port staying open after markFinished can be told from emergencyStop,
    // which closes it regardless.
    s.changeParam(serialParam(dev.name(), kAnswerTimeoutMs, true));
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(s.save(obj), 0u);
    SerialDataEntity loaded;
    ASSERT_EQ(loaded.load(obj), 0u);
    EXPECT_FALSE(loaded.isConnected()) << "reading a document opens no port";
    SdkError e = 0;
    ASSERT_TRUE(loaded.markStart(ctx, e));
    ASSERT_TRUE(loaded.markOnceBegin(ctx, e));
    EXPECT_EQ(loaded.getData(), L"v");
    loaded.markFinished(ctx);
    EXPECT_TRUE(loaded.isConnected()) << "persistent";
    loaded.emergencyStop(ctx);
    EXPECT_FALSE(loaded.isConnected());
    ASSERT_TRUE(loaded.markOnceBegin(ctx, e)) << "the next mark opens the port again";
    EXPECT_TRUE(loaded.isConnected());
}

}  // namespace
