/*
 * Checks how applet files are found: which folders are searched, how a name becomes a path, and
 * what a listing of the folders holds. FindCplFile and ListCplFiles take the folder list as an
 * argument, so these tests pass their own temporary folders and need no environment variable.
 */
#include "platform/controlpanel/CplSearch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"

namespace {
class CplSearchTest : public ::testing::Test {
protected:
    TestFolder folder;
};

TEST_F(CplSearchTest, FoldersAreTheProgramsOwnThenThePathsNonEmptyEntries) {
    ::setenv("BRINDLECRAFT_CPL_PATH", "one::two:", 1);
    // "one::two:" splits into "one", "", "two" and "". The two empty entries are dropped, which
    // leaves three folders with the program's own.
    const std::vector<std::string> folders = CplFolders();
    ::unsetenv("BRINDLECRAFT_CPL_PATH");
    ASSERT_EQ(folders.size(), 3U);
    EXPECT_EQ(std::filesystem::path(folders[0]),
              std::filesystem::canonical("/proc/self/exe").parent_path());
    EXPECT_EQ(folders[1], "one");
    EXPECT_EQ(folders[2], "two");
}

TEST_F(CplSearchTest, BareNamesAreSearchedInTheFoldersButNeverInTheCurrentOne) {
    folder.Write("first/other.cpl", "");
    const std::string second = folder.Write("second/a.cpl", "");
    folder.Write("current/only-here.cpl", "");
    const std::vector<std::string> folders = {folder.File("first"), folder.File("second")};
    // The current directory belongs to the whole process, so it is put back at the end for later
    // tests.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.File("current"));

    std::string path;
    std::string error;
    EXPECT_TRUE(FindCplFile("a.cpl", folders, path, error));
    EXPECT_EQ(path, second);
    EXPECT_FALSE(FindCplFile("only-here.cpl", folders, path, error));
    EXPECT_NE(error.find("\"only-here.cpl\""), std::string::npos) << error;
    EXPECT_NE(error.find("./only-here.cpl"), std::string::npos) << error;
    EXPECT_TRUE(FindCplFile("./only-here.cpl", folders, path, error));
    EXPECT_EQ(path, "./only-here.cpl");

    std::filesystem::current_path(previous);
}

TEST_F(CplSearchTest, ListingTakesEachCplFileOnceInFolderOrder) {
    const std::string b = folder.Write("one/b.cpl", "");
    const std::string a = folder.Write("one/a.cpl", "");
    folder.Write("one/notes.txt", "");
    std::filesystem::create_directories(folder.File("one/folder.cpl"));
    const std::string c = folder.Write("two/c.cpl", "");
    // "one/../one" is a second spelling of "one" and adds nothing, and "none" does not exist.
    // Folder order puts c first; within "one", a precedes b although b was written first.
    const std::vector<std::string> folders = {folder.File("two"), folder.File("one"),
                                              folder.File("one/../one"), folder.File("none")};
    EXPECT_EQ(ListCplFiles(folders), (std::vector<std::string>{c, a, b}));
}
}  // namespace
