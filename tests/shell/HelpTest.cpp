/*
 * Checks that WinHelpA hands the HTML file beside a requested help file to an external opener. A
 * small shell script takes the opener's place and records the URL it was given, and the tests
 * compare that record or check that none appears.
 */
#include "platform/shell/Help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/TestFolder.h"

namespace {
// The opener is started detached, so its record of the URL shows up some time later.
std::string WaitForFile(const std::string& path) {
    // Waits at most 200 times 25 ms, five seconds; if the file never appears, the result is an
    // empty string and the caller's comparison fails.
    for (int attempt = 0; attempt < 200 && !std::filesystem::exists(path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script writes to a side file and renames it at the end, so a log that exists is
        // already complete.
        const std::string opener = folder.Write(
            "opener",
            "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.calls\"\nmv \"$0.calls\" \"$0.log\"\n");
        ::chmod(opener.c_str(), 0700);
        ::setenv("BRINDLECRAFT_HELP_OPENER", opener.c_str(), 1);
        log = opener + ".log";
    }

    TestFolder folder;
    std::string log;
};

TEST_F(HelpTest, ContentsOpenTheHtmlFileThatStandsForTheHelpFile) {
    const std::string html = folder.Write("help/bc.html", "<html></html>");
    for (UINT command : {HELP_CONTENTS, HELP_FINDER}) {
        // Without this the second command would be checked against the first one's record.
        std::filesystem::remove(log);
        EXPECT_TRUE(WinHelpA(nullptr, folder.File("help/bc.hlp").c_str(), command, 0));
        EXPECT_EQ(WaitForFile(log), "file://" + html + "\n") << "command " << command;
    }
}

TEST_F(HelpTest, NothingOpensWithoutTheHtmlFileOrForOtherCommands) {
    folder.Write("bc.html", "<html></html>");
    EXPECT_FALSE(WinHelpA(nullptr, folder.File("other.hlp").c_str(), HELP_CONTENTS, 0));
    EXPECT_FALSE(WinHelpA(nullptr, folder.File("bc.hlp").c_str(), 0x0001, 0));
    EXPECT_FALSE(WinHelpA(nullptr, nullptr, HELP_CONTENTS, 0));
    EXPECT_TRUE(WinHelpA(nullptr, folder.File("bc.hlp").c_str(), HELP_QUIT, 0));
    // A call that was started would have shown up well within this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(log));
}
}  // namespace
