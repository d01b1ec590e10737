// padscope started with and without a file name: no argument is File New, a file name the
// single-document template's Open of that file; either way the frame comes up on the tree's
// root. A file that cannot be opened ends the start-up without a window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolder.h"

namespace {
constexpr const char* kShot = "Brindlecraft Game Device Viewer.png";

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CommandLine, AFileNameOpensThatFileAndNoneMakesANewDocument) {
    TestFolder folder;
    RegCloseStore();  // the demo goes into this folder's store, also on a repeated run
    std::vector<RegFileOperation> operations;
    RegFileError error;
    ASSERT_TRUE(ParseRegFile(Slurp(DEMO_REG_PATH), operations, error));
    ASSERT_EQ(ApplyRegFile(operations, error), ERROR_SUCCESS);
    const std::string file = folder.Write("docs/settings.pad", "anything");

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        bool window;
        std::string recent;  // the recent-file list's settings afterwards names this file
    };
    const std::vector<Case> cases = {
        {"no argument", {}, true, ""},
        {"a file", {file}, true, file},
        {"a missing file", {folder.File("docs/missing.pad")}, false, ""},
    };
    int run = 0;
    for (const Case& c : cases) {
        const std::string config = folder.File("config" + std::to_string(run));
        const std::string shots = folder.File("shots" + std::to_string(run));
        std::vector<std::string> args = {PADSCOPE_PATH, "--screenshot", shots};
        args.insert(args.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun viewer = RunProgram(args, {"XDG_CONFIG_HOME=" + config},
                                             folder.File("run" + std::to_string(run)));
        ++run;
        // What was on the screen: the frame, titled by the tree's root, and nothing else.
        std::vector<std::string> shown;
        if (std::filesystem::is_directory(shots)) {
            for (const auto& entry : std::filesystem::directory_iterator(shots)) {
                shown.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(shown, c.window ? std::vector<std::string>{kShot} : std::vector<std::string>{})
            << c.what << viewer.err;
        if (c.window) {
            EXPECT_EQ(viewer.exitCode, 0) << c.what << viewer.err;
        }
        const std::string settings = Slurp(config + "/brindlecraft/padscope.ini");
        if (c.recent.empty()) {
            EXPECT_EQ(settings.find(".pad"), std::string::npos) << c.what << ": " << settings;
        } else {
            EXPECT_NE(settings.find(c.recent), std::string::npos) << c.what << ": " << settings;
        }
    }
}
}  // namespace
