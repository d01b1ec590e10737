// The applet as a user opens it: demo registry imported with bcreg, simulated joysticks from
// joysim, bc.cpl opened by the Control Panel host and rendered with --screenshot.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolder.h"

namespace {
class AppletInHost : public ::testing::Test {
protected:
    ProgramRun Run(std::initializer_list<std::string> args) {
        return RunProgram(args, {}, folder.File("run"));
    }

    TestFolder folder;
};

// The PNG's size in pixels, or 0x0 when it is missing or unreadable.
QSize ImageSize(const std::string& path) {
    QImage image;
    if (!image.load(QString::fromStdString(path))) {
        return {};
    }
    return image.size();
}
}  // namespace

TEST_F(AppletInHost, DemoSetupOpensTheControllerList) {
    ProgramRun run = Run({BCREG_PATH, "import", DEMO_REG_PATH});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = Run({JOYSIM_PATH, "add", "0", "--axes", "X,Y,Z,R", "--buttons", "4", "--hat"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string shots = folder.File("shots");
    run = Run({CONTROL_PATH, "--open", BC_CPL_PATH, "--screenshot", shots});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Template 146 is 260 x 140 dialog units; the dialog font's base units are 6 x 13.
    const QSize size = ImageSize(shots + "/Brindlecraft Stickbay.png");
    EXPECT_EQ(size, QSize(390, 228)) << "files: " << run.out << run.err;
}
