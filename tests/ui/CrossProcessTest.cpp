// Other processes' windows: registered messages reach every process's top-level windows
// (not their children), windows are found by title, and --screenshot renders a program's
// windows, message boxes included, and ends it.

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>

#include "platform/messages/Broadcast.h"
#include "platform/messages/Messages.h"
#include "platform/messages/WindowDirectory.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/testing/UiTest.h"

namespace {

// Starts a helper program as real child processes and checks what this process can see of their
// windows and do to them. The tests that need a live peer start it through StartPeer and wait for
// its "ready" line before they look its window up by title or broadcast to it. What has been read
// from a peer gathers in peerOutput, so that a later check still sees lines an earlier wait took
// from the pipe. Peers that keep running are ended by the registered message, while the screenshot
// tests rely on the peer exiting by itself.
class CrossProcessTest : public UiTest {
protected:
    std::unique_ptr<QProcess> StartPeer(const QStringList& arguments) {
        auto peer = std::make_unique<QProcess>();
        peer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer->start(QStringLiteral(BC_UI_PEER), arguments);
        EXPECT_TRUE(peer->waitForStarted(5000));
        return peer;
    }
    // Reads the peer's output until it has a line `line`.
    bool WaitForLine(QProcess& peer, const QByteArray& line) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 10000) {
            // The gathered output is split again on each pass, because a read may stop in the
            // middle of a line: "rea" and then "dy" match once both are in the buffer. The
            // comparison is with whole lines, so extra text on the line prevents a match.
            if (peerOutput[&peer].split('\n').contains(line)) {
                return true;
            }
            // The short wait lets the loop check its ten second limit even when the peer prints
            // nothing.
            peer.waitForReadyRead(100);
            peerOutput[&peer] += peer.readAllStandardOutput();
        }
        return false;
    }
    // Whether `condition` holds within five seconds.
    template <class Condition>
    static bool Eventually(Condition condition) {
        QElapsedTimer elapsed;
        elapsed.start();
        // The condition is tested before the clock, so one that already holds returns without a
        // sleep. The sleep runs no Qt events, so this suits state that another process changes.
        while (!condition()) {
            if (elapsed.elapsed() > 5000) {
                return false;
            }
            usleep(20000);
        }
        return true;
    }
    // Polls for up to five seconds and returns null when no window with the title turns up, so
    // callers assert the result before using it.
    HWND WaitForWindow(const char* title) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 5000) {
            if (const HWND window = FindWindowA(nullptr, title)) {
                return window;
            }
            usleep(20000);
        }
        return nullptr;
    }
    // Keyed by the address of the process object, so a peer has to stay alive for as long as its
    // output is looked up; the tests keep their peers until they end.
    std::map<QProcess*, QByteArray> peerOutput;
};

TEST_F(CrossProcessTest, RegisteredMessageReachesTopLevelWindowsOfEveryProcessNotChildren) {
    auto first = StartPeer({QStringLiteral("--title"), QStringLiteral("Peer One")});
    auto second = StartPeer({QStringLiteral("--title"), QStringLiteral("Peer Two")});
    ASSERT_TRUE(WaitForLine(*first, "ready"));
    ASSERT_TRUE(WaitForLine(*second, "ready"));
    const UINT message = RegisterWindowMessageA("BC_UI_TEST_PEER");
    ASSERT_NE(message, 0u);
    ASSERT_TRUE(BroadcastRegisteredMessage(message, 7, 9));
    for (QProcess* peer : {first.get(), second.get()}) {
        ASSERT_TRUE(peer->waitForFinished(10000));
        // Read after the process has finished, so that its last lines are included, and appended
        // to what WaitForLine took earlier.
        peerOutput[peer] += peer->readAllStandardOutput();
        EXPECT_EQ(peer->exitCode(), 0) << "the peer gave up waiting";
        EXPECT_TRUE(peerOutput[peer].split('\n').contains("top 7 9"))
            << peerOutput[peer].constData();
        // A search for the bare text, not a whole line, so a report from a child window fails the
        // test whatever parameters it carries.
        EXPECT_FALSE(peerOutput[peer].contains("child")) << peerOutput[peer].constData();
    }
}

TEST_F(CrossProcessTest, FindWindowNamesAnotherProcessesWindowAndRestoresIt) {
    // The process id keeps the lookup from finding a peer started by another run of the tests on
    // the same desktop.
    const std::string title = "Peer Minimised " + std::to_string(getpid());
    auto peer = StartPeer(
        {QStringLiteral("--title"), QString::fromStdString(title), QStringLiteral("--minimized")});
    ASSERT_TRUE(WaitForLine(*peer, "ready"));
    const HWND window = WaitForWindow(title.c_str());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowHandleProcess(window), static_cast<pid_t>(peer->processId()));
    EXPECT_EQ(FindWindowA(nullptr, (title + " ").c_str()), nullptr) << "titles match exactly";
    // Class and title must both match: the same title with the dialog class "#32770" finds
    // nothing.
    EXPECT_EQ(FindWindowA("BcPeer", title.c_str()), window);
    EXPECT_EQ(FindWindowA("#32770", title.c_str()), nullptr);
    EXPECT_TRUE(IsIconic(window));
    EXPECT_EQ(GetLastActivePopup(window), window);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    ASSERT_TRUE(ShowWindow(window, SW_RESTORE));
    // The peer carries out the change in its own process, so the new state is polled for instead
    // of being expected when ShowWindow returns.
    EXPECT_TRUE(Eventually([&] { return !IsIconic(window); }));
    EXPECT_TRUE(SetForegroundWindow(window));
    EXPECT_TRUE(Eventually([&] { return GetForegroundWindow() == window; }));
    ASSERT_TRUE(ShowWindow(window, SW_MINIMIZE));
    EXPECT_TRUE(Eventually([&] { return IsIconic(window); }));
    // The peer waits for this message before it exits; the parameters do not matter here.
    BroadcastRegisteredMessage(RegisterWindowMessageA("BC_UI_TEST_PEER"), 0, 0);
    EXPECT_TRUE(peer->waitForFinished(10000));
}

TEST_F(CrossProcessTest, TheForegroundWindowFollowsActivationFromProcessToProcess) {
    const std::string titles[] = {"Peer A " + std::to_string(getpid()),
                                  "Peer B " + std::to_string(getpid())};
    std::unique_ptr<QProcess> peers[2];
    HWND windows[2] = {};
    for (int i = 0; i < 2; ++i) {
        peers[i] = StartPeer({QStringLiteral("--title"), QString::fromStdString(titles[i])});
        ASSERT_TRUE(WaitForLine(*peers[i], "ready"));
        windows[i] = WaitForWindow(titles[i].c_str());
        ASSERT_NE(windows[i], nullptr);
    }
    // Going back to the first window shows that one which has already lost the foreground can get
    // it again.
    for (const int i : {0, 1, 0}) {
        EXPECT_TRUE(SetForegroundWindow(windows[i]));
        EXPECT_TRUE(Eventually([&] { return GetForegroundWindow() == windows[i]; }))
            << titles[i] << " is not the foreground window";
    }
    BroadcastRegisteredMessage(RegisterWindowMessageA("BC_UI_TEST_PEER"), 0, 0);
    for (auto& peer : peers) {
        EXPECT_TRUE(peer->waitForFinished(10000));
    }
}

TEST_F(CrossProcessTest, ScreenshotOptionWritesEachWindowAndEndsTheProgram) {
    const QString folder = QString::fromStdString(RuntimeFolder()) + QStringLiteral("/shots");
    auto peer = StartPeer({QStringLiteral("--title"), QStringLiteral("Shot Peer"),
                           QStringLiteral("--screenshot"), folder});
    // Nothing is broadcast here, so the screenshot option alone has to end the peer.
    ASSERT_TRUE(peer->waitForFinished(10000));
    EXPECT_EQ(peer->exitCode(), 0);
    const QImage image(folder + QStringLiteral("/Shot Peer.png"), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "hidden windows are not rendered";
}

TEST_F(CrossProcessTest, ScreenshotRendersTheMessageBoxThatIsUpAndEndsTheProgram) {
    const QString folder = QString::fromStdString(RuntimeFolder()) + QStringLiteral("/box");
    auto peer = StartPeer({QStringLiteral("--title"), QStringLiteral("Boxed Peer"),
                           QStringLiteral("--message-box"), QStringLiteral("Calibration failed."),
                           QStringLiteral("--screenshot"), folder});
    ASSERT_TRUE(peer->waitForFinished(10000));
    EXPECT_EQ(peer->exitCode(), 0);
    // No earlier wait has read from this peer, so its complete output is still in the process
    // object and peerOutput is not needed.
    EXPECT_TRUE(peer->readAllStandardOutput().split('\n').contains("answer 0"))
        << "the quit request after the screenshots ends the box";
    // Captioned with the application's default name, the program's file name; the window
    // shown once the box has gone is not rendered.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("ui_peer.png")});
    const QImage image(folder + QStringLiteral("/ui_peer.png"), "PNG");
    ASSERT_FALSE(image.isNull());
    // A box that was never painted would give an image of one colour. One pixel that differs from
    // the top left corner is enough, and both loops stop there.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y) {
        for (int x = 0; x < image.width() && !drawn; ++x) {
            drawn = image.pixel(x, y) != image.pixel(0, 0);
        }
    }
    EXPECT_TRUE(drawn) << "the box's icon and text are rendered";
}

}  // namespace
