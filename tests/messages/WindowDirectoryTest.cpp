/*
 * Checks that windows can be found and controlled across processes through handles that combine a
 * process id with a local id. For another process's window, the request travels to that process
 * and its host answers; the peer prints a line for each such call, which the tests read back in
 * step. For windows of this process, LocalHost is called directly and records how often and on
 * which thread. Sockets left by ended processes must be passed over and removed.
 */
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/messages/LocalSocket.h"
#include "platform/messages/WindowDirectory.h"
#include "tests/messages/PeerProcess.h"
#include "tests/messages/SessionTest.h"

namespace {
constexpr const char* kTitle = "Brindlecraft Game Device Viewer";

// Answers for this process's windows and notes which thread asked.
class LocalHost : public WindowDirectoryHost {
public:
    std::vector<TopLevelWindow> TopLevelWindows() override {
        Note();
        return {{MakeWindowHandle(3), "Frame", "Local Window"}};
    }
    // The comma operator records the call first and then yields the answer; the methods below work
    // the same way.
    bool IsIconic(HWND /*window*/) override { return Note(), false; }
    bool Restore(HWND /*window*/) override { return Note(), true; }
    bool Minimize(HWND /*window*/) override { return Note(), true; }
    bool SetForeground(HWND /*window*/) override { return Note(), true; }
    HWND LastActivePopup(HWND window) override { return Note(), window; }
    HWND ActiveWindow() override { return Note(), MakeWindowHandle(3); }

    int calls = 0;
    bool otherThread = false;

private:
    void Note() {
        ++calls;
        // Once set, the flag stays set, so a single call from another thread is still visible at
        // the end of the test.
        otherThread = otherThread || std::this_thread::get_id() != testThread;
    }
    // Taken when the host is constructed, so the host has to be created on the thread that makes
    // the calls.
    std::thread::id testThread = std::this_thread::get_id();
};
}  // namespace

using WindowDirectory = SessionTest;

TEST(WindowHandle, NamesItsProcessAndLocalId) {
    HWND local = MakeWindowHandle(5);
    EXPECT_EQ(WindowHandleProcess(local), ::getpid());
    EXPECT_EQ(WindowHandleLocalId(local), 5u);
    EXPECT_TRUE(IsLocalWindowHandle(local));
    // The largest local id is used to show that it does not spill into the process id stored
    // beside it.
    HWND remote = MakeWindowHandle(::getpid() + 1, 0xFFFFFFFF);
    EXPECT_EQ(WindowHandleProcess(remote), ::getpid() + 1);
    EXPECT_EQ(WindowHandleLocalId(remote), 0xFFFFFFFFu);
    EXPECT_FALSE(IsLocalWindowHandle(remote));
    EXPECT_FALSE(IsLocalWindowHandle(nullptr));
    // Local id 0 names no window, even with this process's own id.
    EXPECT_FALSE(IsLocalWindowHandle(MakeWindowHandle(0)));
}

TEST_F(WindowDirectory, FindsAnotherProcessWindowByExactTitleAndAsksItsHost) {
    PeerProcess viewer({"window", kTitle, "PadscopeFrame"});
    ASSERT_EQ(viewer.ReadLine(), "ready");
    // A handle is made of nothing but the two ids, so the test can build the expected one from the
    // peer's process id and its window's local id 1.
    HWND expected = MakeWindowHandle(viewer.Pid(), 1);

    // The peer prints nothing when its windows are listed, so these searches leave no lines to
    // read before the first "iconic 1".
    EXPECT_EQ(FindWindowAcrossProcesses(nullptr, kTitle), expected);
    EXPECT_EQ(FindWindowAcrossProcesses("PadscopeFrame", kTitle), expected);
    EXPECT_EQ(FindWindowAcrossProcesses("OtherFrame", kTitle), nullptr);
    EXPECT_EQ(FindWindowAcrossProcesses(nullptr, "Brindlecraft Game Device"), nullptr);
    EXPECT_EQ(FindWindowAcrossProcesses(nullptr, "brindlecraft game device viewer"), nullptr);

    // The peer's window starts minimised; the answer turns to FALSE after the restore and back to
    // TRUE after the minimise, which shows that the requests change the peer's state. Each printed
    // line must be read before the next check, or the later ones would be compared with the wrong
    // line.
    EXPECT_EQ(RemoteIsIconic(expected), TRUE);
    EXPECT_EQ(viewer.ReadLine(), "iconic 1");
    EXPECT_EQ(RemoteShowWindowRestore(expected), TRUE);
    EXPECT_EQ(viewer.ReadLine(), "restore 1");
    EXPECT_EQ(RemoteIsIconic(expected), FALSE);
    EXPECT_EQ(viewer.ReadLine(), "iconic 1");
    EXPECT_EQ(RemoteShowWindowMinimize(expected), TRUE);
    EXPECT_EQ(viewer.ReadLine(), "minimize 1");
    EXPECT_EQ(RemoteIsIconic(expected), TRUE);
    EXPECT_EQ(viewer.ReadLine(), "iconic 1");
    EXPECT_EQ(RemoteSetForegroundWindow(expected), TRUE);
    EXPECT_EQ(viewer.ReadLine(), "foreground 1");
    EXPECT_EQ(RemoteGetLastActivePopup(expected), MakeWindowHandle(viewer.Pid(), 2));
    EXPECT_EQ(viewer.ReadLine(), "popup 1");
    EXPECT_EQ(ForegroundWindowAcrossProcesses(), MakeWindowHandle(viewer.Pid(), 2));
    EXPECT_EQ(viewer.ReadLine(), "active");

    EXPECT_EQ(viewer.Finish(), 0);
    EXPECT_EQ(FindWindowAcrossProcesses(nullptr, kTitle), nullptr);
    // The window was minimised when last asked, but with its process gone the answer falls back to
    // FALSE.
    EXPECT_EQ(RemoteIsIconic(expected), FALSE);
    EXPECT_EQ(ForegroundWindowAcrossProcesses(), nullptr);
}

TEST_F(WindowDirectory, LocalWindowsAreAnsweredByTheHostDirectly) {
    LocalHost host;
    SetWindowDirectoryHost(&host);
    HWND window = FindWindowAcrossProcesses("Frame", "Local Window");
    EXPECT_EQ(window, MakeWindowHandle(3));
    EXPECT_EQ(RemoteIsIconic(window), FALSE);
    EXPECT_EQ(RemoteShowWindowRestore(window), TRUE);
    EXPECT_EQ(RemoteShowWindowMinimize(window), TRUE);
    EXPECT_EQ(RemoteSetForegroundWindow(window), TRUE);
    EXPECT_EQ(RemoteGetLastActivePopup(window), window);
    EXPECT_EQ(ForegroundWindowAcrossProcesses(), window);
    // The host is a local variable, so it is withdrawn before it goes out of scope.
    SetWindowDirectoryHost(nullptr);
    // One search, five requests on the window and one query for the active window make 7 calls.
    EXPECT_EQ(host.calls, 7);
    EXPECT_FALSE(host.otherThread);
    EXPECT_EQ(FindWindowAcrossProcesses(nullptr, "Local Window"), nullptr);
    EXPECT_EQ(RemoteShowWindowRestore(window), FALSE);
}

TEST_F(WindowDirectory, SkipsAndRemovesSocketsOfEndedProcesses) {
    PeerProcess viewer({"window", kTitle, "PadscopeFrame"});
    ASSERT_EQ(viewer.ReadLine(), "ready");
    auto ended = Runtime() / "windows" / "999999.sock";
    // The socket is closed again at the end of this statement, leaving a file that nobody listens
    // on.
    ASSERT_TRUE(BindSocket(SOCK_STREAM, ended.string()).Valid());

    // A title that matches nothing keeps the search from stopping at the live peer, so it has to
    // get past the dead socket as well.
    EXPECT_EQ(FindWindowAcrossProcesses(nullptr, "No Such Window"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_EQ(FindWindowAcrossProcesses(nullptr, kTitle), MakeWindowHandle(viewer.Pid(), 1));
    // A handle that names an ended process gives a plain failure.
    EXPECT_EQ(RemoteSetForegroundWindow(MakeWindowHandle(999999, 1)), FALSE);
}
