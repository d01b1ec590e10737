// padscope as a second instance: it ends at once, and brings the first one's window to the
// front only when that window's title is exactly the application's.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fstream>
#include <sstream>

#include "platform/messages/Mutex.h"
#include "platform/messages/WindowDirectory.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolder.h"

namespace {
// Starts padscope while a first instance already exists and checks what the second one asks of the
// first. In two tests FirstInstance plays that role inside this process: it publishes one window
// and records the requests, which are compared once the second program has ended. The last test
// runs two real viewers and polls their window state across processes, because those changes take
// time to arrive.
constexpr const char* kTitle = "Brindlecraft Game Device Viewer";

// A first instance in this process: it holds the program's mutex and publishes one minimised
// window (with a pop-up), recording what other processes ask of it.
class FirstInstance : public WindowDirectoryHost {
public:
    explicit FirstInstance(std::string windowTitle) : title(std::move(windowTitle)) {
        // This has to be the mutex name padscope itself uses; otherwise the program started later
        // would take itself for the first instance.
        CreateMutexA(nullptr, TRUE, "padscope");
        SetWindowDirectoryHost(this);
    }
    // Withdrawn here so that no later request is passed to a destroyed object.
    ~FirstInstance() override { SetWindowDirectoryHost(nullptr); }

    std::vector<TopLevelWindow> TopLevelWindows() override {
        return {{MakeWindowHandle(1), "BcWindow", title}};
    }
    bool IsIconic(HWND /*window*/) override {
        std::lock_guard lock(mutex);
        return iconic;
    }
    bool Restore(HWND window) override {
        return Note("restore", window, [this] { iconic = false; });
    }
    bool Minimize(HWND window) override {
        return Note("minimize", window, [this] { iconic = true; });
    }
    bool SetForeground(HWND window) override {
        return Note("foreground", window, [] {});
    }
    // The pop-up has local id 2 and the window id 1, which is how the recorded calls tell them
    // apart.
    HWND LastActivePopup(HWND /*window*/) override { return MakeWindowHandle(2); }
    HWND ActiveWindow() override { return nullptr; }

    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }

private:
    // Records the request and applies its effect under one lock, so the list and `iconic` always
    // agree. Requests come in while the test itself is waiting in RunProgram, hence the lock in
    // the readers too.
    template <class Change>
    bool Note(const char* what, HWND window, Change change) {
        std::lock_guard lock(mutex);
        calls.push_back(std::string(what) + " " + std::to_string(WindowHandleLocalId(window)));
        change();
        return true;
    }

    std::string title;
    std::mutex mutex;
    bool iconic = true;
    std::vector<std::string> calls;
};

// Each test's own folder, and this process's store opened there when a test uses it.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override { RegCloseStore(); }
    // Runs before `folder` is destroyed, so the store is closed while its directory still exists.
    void TearDown() override { RegCloseStore(); }

    TestFolder folder;
};

// The offscreen platform lets the second viewer run without a display; the call returns once it
// has ended.
ProgramRun RunViewer(const TestFolder& folder) {
    return RunProgram({PADSCOPE_PATH}, {"QT_QPA_PLATFORM=offscreen", "BRINDLECRAFT_EVDEV=0"},
                      folder.File("second"));
}

TEST_F(SingleInstance, SecondStartRestoresAndRaisesTheFirstAndEnds) {
    FirstInstance first(kTitle);
    const ProgramRun second = RunViewer(folder);
    EXPECT_EQ(second.exitCode, 0) << second.err;
    // The restore comes first because the window starts out minimised. The pop-up is raised last,
    // so that it ends up in front of its window.
    EXPECT_EQ(first.Calls(),
              (std::vector<std::string>{"restore 1", "foreground 1", "foreground 2"}));
}

TEST_F(SingleInstance, AFirstWindowWithASuffixedTitleIsNotFound) {
    FirstInstance first(std::string(kTitle) + " -- Devices");
    const ProgramRun second = RunViewer(folder);
    // The mutex alone ends the second start; the title decides only whether a window is raised.
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(first.Calls().empty());
}

// Whether `condition` holds within five seconds.
template <class Condition>
bool Eventually(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Tested before the deadline is looked at, so the condition runs at least once. It may run
    // many times and must bear repeating.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Two real viewers on the X server: the first, minimised and in the background, comes back
// in front when a second one starts.
TEST_F(SingleInstance, ARealSecondViewerRestoresAndRaisesTheFirstAndEnds) {
    std::ifstream demo(DEMO_REG_PATH);
    std::stringstream text;
    text << demo.rdbuf();
    std::vector<RegFileOperation> operations;
    RegFileError error;
    ASSERT_TRUE(ParseRegFile(text.str(), operations, error));
    ASSERT_EQ(ApplyRegFile(operations, error), ERROR_SUCCESS);
    std::vector<std::string> environment = {"BRINDLECRAFT_EVDEV=0"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    // `envp` points into the strings of `environment`, which must not change from here on. The
    // extra place is for the null pointer that ends the list.
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    char program[] = PADSCOPE_PATH;
    char* argv[] = {program, nullptr};
    pid_t firstPid = 0;
    // Spawned directly because this viewer has to keep running while RunProgram waits for the
    // second one to end.
    ASSERT_EQ(posix_spawn(&firstPid, program, nullptr, nullptr, argv, envp.data()), 0);

    HWND window = nullptr;
    EXPECT_TRUE(Eventually([&] {
        window = FindWindowAcrossProcesses(nullptr, kTitle);
        return window != nullptr;
    })) << "the first viewer shows its window";
    // From here on failures are only recorded, never returned from, so that the viewer is still
    // ended below.
    if (window != nullptr) {
        EXPECT_EQ(WindowHandleProcess(window), firstPid);
        EXPECT_TRUE(RemoteShowWindowMinimize(window));
        // Both states must be confirmed before the second start, or the checks after it could pass
        // without that start having done anything.
        EXPECT_TRUE(Eventually([&] {
            return RemoteIsIconic(window) && ForegroundWindowAcrossProcesses() != window;
        })) << "the first viewer is minimised and not in front";

        const ProgramRun second =
            RunProgram({PADSCOPE_PATH}, {"BRINDLECRAFT_EVDEV=0"}, folder.File("second"));
        EXPECT_EQ(second.exitCode, 0) << second.err;
        EXPECT_TRUE(Eventually([&] { return !RemoteIsIconic(window); }))
            << "the first viewer is restored";
        EXPECT_TRUE(Eventually([&] { return ForegroundWindowAcrossProcesses() == window; }))
            << "the first viewer is in front";
        EXPECT_EQ(FindWindowAcrossProcesses(nullptr, kTitle), window);
    }
    int status = 0;
    // With WNOHANG, 0 means the child has not ended yet.
    EXPECT_EQ(waitpid(firstPid, &status, WNOHANG), 0) << "the first one still runs";
    kill(firstPid, SIGTERM);
    // Waits for the real end, so no child process is left when the test's folder goes.
    waitpid(firstPid, &status, 0);
}
}  // namespace
