// An installed tree: `cmake --install` into a temporary prefix, then the programs run from
// there, finding their libraries, the applet and its help page without the build tree.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// The fixture installs the build into a new temporary prefix for each test, so neither test
// depends on what the other left there.
class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("BRINDLECRAFT_EVDEV", "0", 1);
        ::unsetenv("BRINDLECRAFT_CPL_PATH");
        prefix = folder.File("prefix");
        // A failed install is fatal here, so gtest skips the test body instead of reporting a row
        // of missing files.
        const ProgramRun install = Run({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }

    ProgramRun Run(std::initializer_list<std::string> args) {
        return RunProgram(args, {}, folder.File("run"));
    }

    TestFolder folder;
    std::string prefix;
};

TEST_F(InstalledTree, ProgramsRunFromThePrefix) {
    const std::string shots = folder.File("shots");
    // The applet is named without a folder, so the installed host has to find it by itself.
    ProgramRun run = Run({prefix + "/bin/control", "--list", "bc.cpl", "--screenshot", shots});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // is_empty throws when the folder does not exist, so a run that wrote nothing at all fails the
    // test too, with an exception instead of this message.
    EXPECT_FALSE(fs::is_empty(shots)) << "the host window was rendered";

    run = Run({prefix + "/bin/padscope", "--screenshot", folder.File("viewer")});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_FALSE(fs::is_empty(folder.File("viewer"))) << "the viewer's window was rendered";

    run = Run({prefix + "/bin/joysim", "list"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(" 0  -"), std::string::npos) << run.out;
    run = Run({prefix + "/bin/bcreg", "query", "HKLM\\System"});
    // Any code but -1 passes, so the result of the query itself does not matter.
    EXPECT_NE(run.exitCode, -1) << "bcreg starts";
}

TEST_F(InstalledTree, DesktopFilesIconsAndHelpAreInPlace) {
    for (const char* file : {"share/applications/brindlecraft-control.desktop",
                             "share/icons/hicolor/32x32/apps/brindlecraft-control.png",
                             "share/applications/brindlecraft-padscope.desktop",
                             "share/icons/hicolor/32x32/apps/brindlecraft-padscope.png"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(prefix) / file)) << file;
    }
    // The help page sits beside the applet, where the help call looks for it.
    bool applet = false;
    // Both flags start as false, so a tree without bc.cpl fails after the loop, where the checks
    // inside it would never have run.
    bool help = false;
    // The whole prefix is walked, so the test need not know the name of the library folder.
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (entry.path().filename() == "bc.cpl") {
            applet = true;
            help = fs::is_regular_file(entry.path().parent_path() / "bc.html");
            EXPECT_NE(entry.path().parent_path().filename(), "bin") << "no libraries in bin/";
        }
    }
    EXPECT_TRUE(applet);
    EXPECT_TRUE(help);
}

}  // namespace
