// The host program as users run it, on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/controlpanel/TraceLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolder.h"

namespace {
class ControlToolTest : public ::testing::Test {
protected:
    ProgramRun Control(std::vector<std::string> args) {
        args.insert(args.begin(), CONTROL_PATH);
        return RunProgram(
            args,
            {"QT_QPA_PLATFORM=offscreen", "BRINDLECRAFT_CPL_TRACE=" + folder.File("trace"),
             "BRINDLECRAFT_CPL_PATH=" + folder.File("plugins")},
            folder.File("run"));
    }

    // Without the window handles, which differ from run to run.
    std::vector<std::string> Trace() const {
        std::vector<std::string> lines = TraceLines(folder.File("trace"));
        for (std::string& line : lines) {
            line = line.substr(0, line.find(" hwnd="));
        }
        return lines;
    }

    TestFolder folder;
    const std::string applet = TESTAPPLET_PATH;
};

TEST_F(ControlToolTest, FileOpensItsFirstAppletAndTheProgramEndsWithIt) {
    const ProgramRun run = Control({applet});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Trace(), (std::vector<std::string>{"INIT", "GETCOUNT", "INQUIRE 0", "NEWINQUIRE 0",
                                                 "DBLCLK 0 42", "STOP 0 42", "EXIT"}));
}

// The icon is magenta inside a black border; drawn selected it is tinted, but stays far
// more red and blue than green, as nothing else in the window is.
TEST_F(ControlToolTest, ScreenshotShowsTheHostWindowWithTheAppletsIcon) {
    const std::string shots = folder.File("shots");
    const ProgramRun run = Control({"--screenshot", shots, applet});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Trace(), (std::vector<std::string>{"INIT", "GETCOUNT", "INQUIRE 0", "NEWINQUIRE 0",
                                                 "STOP 0 42", "EXIT"}));
    const QImage image(QString::fromStdString(shots + "/Control Panel.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    EXPECT_GT(image.height(), 200);
    int iconPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            iconPixels += c.red() > 150 && c.blue() > 150 && c.green() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(iconPixels, 400);
}

// The session runs inside InitInstance, so the framework's failing quit request must still
// reach the exit status.
TEST_F(ControlToolTest, ScreenshotThatCannotBeWrittenGivesStatus1) {
    const std::string blocked = folder.Write("file", "x") + "/shots";
    const ProgramRun run = Control({"--screenshot", blocked, applet});
    EXPECT_EQ(run.exitCode, 1) << run.err;
}

// Run as a process with --screenshot, so the error's message box is rendered and ends with the
// program; the host window's own test checks the box's text.
TEST_F(ControlToolTest, FileThatIsNoAppletGetsOneErrorNamingItAndStatus1) {
    struct Case {
        std::string file;
        const char* reason;
    };
    const std::string text = folder.Write("text.cpl", std::string(200, 'x'));
    for (const Case& c :
         {Case{folder.File("missing.cpl"), "No such file"}, Case{text, "invalid ELF header"},
          Case{NOENTRY_PATH, "does not export CPlApplet"},
          Case{"absent.cpl", "BRINDLECRAFT_CPL_PATH"}}) {
        for (const char* mode : {"--open", "--list"}) {
            const std::string shots = folder.File("shots");
            std::filesystem::remove_all(shots);
            const ProgramRun run = Control({"--screenshot", shots, mode, c.file});
            EXPECT_EQ(run.exitCode, 1) << c.file;
            // The box is up when the program goes idle, not closed before anyone saw it.
            EXPECT_TRUE(std::filesystem::exists(shots + "/Control Panel.png"))
                << mode << " " << c.file;
            std::vector<std::string> ours;
            std::istringstream lines(run.err);
            for (std::string line; std::getline(lines, line);) {
                if (line.starts_with("control: ")) {
                    ours.push_back(line);
                }
            }
            ASSERT_EQ(ours.size(), 1U) << run.err;
            EXPECT_NE(ours[0].find("\"" + c.file + "\""), std::string::npos) << ours[0];
            EXPECT_NE(ours[0].find(c.reason), std::string::npos) << ours[0];
        }
    }
    EXPECT_TRUE(Trace().empty());
}

TEST_F(ControlToolTest, UsageErrorsGiveStatus2AndHelpGivesTheUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"a.cpl", "b.cpl"},
          std::vector<std::string>{"--open"}}) {
        EXPECT_EQ(Control(args).exitCode, 2) << args[0];
    }
    const ProgramRun help = Control({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.find("Usage: control"), 0U) << help.out;
}
}  // namespace
