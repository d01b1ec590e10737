// Socket files in the runtime folder: a process ended by SIGTERM or SIGINT removes its own,
// and those of processes that are gone are swept away when a process binds its own.

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/messages/Broadcast.h"
#include "platform/messages/LocalSocket.h"
#include "platform/messages/WindowDirectoryServer.h"
#include "tests/messages/PeerProcess.h"
#include "tests/messages/SessionTest.h"

namespace {

using SocketFiles = SessionTest;

// The names in `folder` that belong to process `pid`.
std::vector<std::string> FilesOf(const std::filesystem::path& folder, pid_t pid) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::to_string(pid) + "-") ||
            name.starts_with(std::to_string(pid) + ".")) {
            names.push_back(name);
        }
    }
    return names;
}

// A process id that no process has: a child that has been waited for.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(SocketFiles, ProcessEndedBySignalRemovesItsOwn) {
    const struct {
        std::vector<std::string> peer;
        const char* folder;
        int signal;
    } cases[] = {
        {{"listen"}, "bus", SIGTERM},
        {{"listen"}, "bus", SIGINT},
        {{"window", "Ended Peer", "BcEnded"}, "windows", SIGTERM},
    };
    for (const auto& c : cases) {
        PeerProcess peer(c.peer);
        ASSERT_EQ(peer.ReadLine(), "ready");
        ASSERT_EQ(FilesOf(Runtime() / c.folder, peer.Pid()).size(), 1u);
        ASSERT_EQ(kill(peer.Pid(), c.signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(peer.Pid(), &status, 0), peer.Pid());
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
            << "it still ends as the signal says";
        EXPECT_TRUE(FilesOf(Runtime() / c.folder, peer.Pid()).empty()) << c.folder;
    }
}

TEST_F(SocketFiles, FilesOfEndedProcessesAreSweptAtStart) {
    const pid_t ended = EndedProcess();
    const pid_t alive = getppid();
    const std::filesystem::path bus = Runtime() / "bus";
    const std::filesystem::path windows = Runtime() / "windows";
    std::filesystem::create_directories(bus);
    std::filesystem::create_directories(windows);
    for (const std::filesystem::path& file :
         {bus / (std::to_string(ended) + "-1.sock"), bus / (std::to_string(alive) + "-1.sock"),
          windows / (std::to_string(ended) + ".sock"),
          windows / (std::to_string(alive) + ".sock")}) {
        ASSERT_TRUE(BindSocket(SOCK_DGRAM, file.string()).Valid());  // closed, left behind
    }
    BroadcastSubscription subscription([](UINT, WPARAM, LPARAM) {});
    WindowDirectoryServer server([](const WindowRequest&) { return std::string(); });
    EXPECT_TRUE(FilesOf(bus, ended).empty());
    EXPECT_TRUE(FilesOf(windows, ended).empty());
    EXPECT_EQ(FilesOf(bus, alive).size(), 1u) << "a live process's file stays";
    EXPECT_EQ(FilesOf(windows, alive).size(), 1u);
}

}  // namespace
