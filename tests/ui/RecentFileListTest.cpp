/*
 * Checks the recent file list through the settings file it keeps. Each test points XDG_CONFIG_HOME
 * at a temporary folder before creating a list, so the user's own settings stay untouched, and a
 * second list object stands in for a later run.
 */
#include "platform/ui/RecentFileList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"

namespace {
using Entries = std::vector<std::string>;

TEST(RecentFileList, KeepsTheNewestFirstOnceEachUpToItsSizeAcrossRuns) {
    TestFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
    {
        CRecentFileList list("viewer", 4);
        EXPECT_TRUE(list.Entries().empty());
        // The fifth path pushes out "/a", and the repeated "/c" moves to the front instead of
        // taking another place, giving c, e, d, b.
        for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/c"}) {
            EXPECT_TRUE(list.Add(path));
        }
        EXPECT_EQ(list.Entries(), (Entries{"/c", "/e", "/d", "/b"}));
        EXPECT_EQ(list.SettingsPath(), folder.File("config/brindlecraft/viewer.ini"));
    }
    CRecentFileList again("viewer", 4);
    EXPECT_EQ(again.Entries(), (Entries{"/c", "/e", "/d", "/b"}));
    CRecentFileList shorter("viewer", 2);
    EXPECT_EQ(shorter.Entries(), (Entries{"/c", "/e"}));
    CRecentFileList other("applet", 4);
    EXPECT_TRUE(other.Entries().empty());
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(RecentFileList, NamesThatCannotBeStoredAreRefusedAndOtherSectionsIgnored) {
    TestFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
    std::filesystem::create_directories(folder.File("config/brindlecraft"));
    // File1 under [Settings] must not count, and the line without an equals sign is skipped.
    std::ofstream(folder.File("config/brindlecraft/viewer.ini"))
        << "[Settings]\nFile1=/not/a/recent/file\n[Recent File List]\nFile1=/kept\nbroken\n";
    CRecentFileList list("viewer", 4);
    EXPECT_EQ(list.Entries(), (Entries{"/kept"}));
    // A line break would split the entry in the line-based file.
    EXPECT_FALSE(list.Add("/two\nlines"));
    EXPECT_FALSE(list.Add(""));
    EXPECT_EQ(list.Entries(), (Entries{"/kept"}));
    ::unsetenv("XDG_CONFIG_HOME");
}
}  // namespace
