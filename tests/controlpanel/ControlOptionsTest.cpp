/*
 * Runs a table of command lines through ParseControlOptions and compares the resulting action,
 * file and screenshot folder. The loop puts a program name before each row's arguments, as in a
 * real argv, and starts with fresh options every time. For a refused line it checks only that an
 * error text was given.
 */
#include "tools/control/ControlOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// One command line and what it should give. When `valid` is FALSE the last three fields are just
// fillers and are not compared.
struct Case {
    std::vector<const char*> args;
    BOOL valid;
    ControlAction action;
    const char* file;
    const char* screenshotFolder;
};

TEST(ControlOptionsTest, CommandLinesGiveTheirActions) {
    using A = ControlAction;
    const Case cases[] = {
        {{}, TRUE, A::ShowFolders, "", ""},
        {{"x.cpl"}, TRUE, A::OpenFirst, "x.cpl", ""},
        {{"--list", "x.cpl"}, TRUE, A::ShowFile, "x.cpl", ""},
        // A screenshot run shows the host window unless the applet is asked for.
        {{"x.cpl", "--screenshot", "shots"}, TRUE, A::ShowFile, "x.cpl", "shots"},
        {{"--screenshot", "shots", "--open", "x.cpl"}, TRUE, A::OpenFirst, "x.cpl", "shots"},
        {{"--screenshot", "shots"}, TRUE, A::ShowFolders, "", "shots"},
        {{"--screenshot=shots", "x.cpl"}, TRUE, A::ShowFile, "x.cpl", "shots"},
        {{"--style", "desktop", "x.cpl"}, TRUE, A::OpenFirst, "x.cpl", ""},
        {{"x.cpl", "--help"}, TRUE, A::Help, "", ""},
        {{"--version"}, TRUE, A::Version, "", ""},
        {{"--list", "--open", "x.cpl"}, FALSE, A::ShowFolders, "", ""},
        {{"--open"}, FALSE, A::ShowFolders, "", ""},
        {{"x.cpl", "y.cpl"}, FALSE, A::ShowFolders, "", ""},
        {{"--screenshot"}, FALSE, A::ShowFolders, "", ""},
        {{"--screenshot", ""}, FALSE, A::ShowFolders, "", ""},
        {{"--screenshot="}, FALSE, A::ShowFolders, "", ""},
        {{"--screenshotx"}, FALSE, A::ShowFolders, "", ""},
        {{"-x"}, FALSE, A::ShowFolders, "", ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"control"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        // The joined arguments serve only to name the row in failure messages.
        for (const char* arg : c.args) {
            line += std::string(arg) + " ";
        }
        ControlOptions options;
        std::string error;
        ASSERT_EQ(ParseControlOptions(static_cast<int>(argv.size()), argv.data(), options, error),
                  c.valid)
            << line << error;
        if (!c.valid) {
            EXPECT_FALSE(error.empty()) << line;
            continue;
        }
        EXPECT_EQ(options.action, c.action) << line;
        // Help and version requests are compared by action alone. For "x.cpl --help" the table's
        // empty file name therefore says nothing about what the parser stores.
        if (c.action != A::Help && c.action != A::Version) {
            EXPECT_EQ(options.file, c.file) << line;
            EXPECT_EQ(options.screenshotFolder, c.screenshotFolder) << line;
        }
    }
}
}  // namespace
