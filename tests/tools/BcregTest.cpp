/*
 * Runs the bcreg program as a child process and checks its exit status, its messages and what it
 * leaves in the store. The fixture first imports the demo registry file, so a test starts with
 * known keys. Arguments go through Run, which sends the output to files and reads them back into
 * an Outcome. Tests of a refused change compare a full export from before with one from after. The
 * cases of an unusable store change the modes of the file and its folder or preload a library, run
 * bcreg as an unprivileged user, then restore the modes and check that the store still works.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/registry/RawStore.h"
#include "tests/registry/TempStore.h"
#include "tests/support/ProgramRun.h"

namespace {

struct Outcome {
    // Stays -1 if the program could not be started or was ended by a signal; an exit status is 0
    // to 255, so the two cannot be confused.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Bcreg : public TempStore {
protected:
    // Output goes to files and not to pipes, so the child cannot block on a full pipe while this
    // process waits for it to end.
    Outcome Run(const std::vector<std::string>& args) {
        const std::string out = (folder / "stdout").string();
        const std::string err = (folder / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The file is truncated at every run; otherwise the tail of an earlier, longer output
        // would stay behind the new text.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<std::string> command{BCREG_PATH};
        command.insert(command.end(), args.begin(), args.end());
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        // The pointers lead into the strings of `command`, which must therefore not be changed or
        // destroyed until the program is started.
        for (std::string& arg : command) {
            argv.push_back(arg.data());
        }
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        pid_t pid = 0;
        Outcome outcome;
        if (posix_spawn(&pid, BCREG_PATH, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // The exit code has a meaning only if the program ended by itself.
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        outcome.out = Slurp(out);
        outcome.err = Slurp(err);
        return outcome;
    }

    void SetUp() override {
        TempStore::SetUp();
        const Outcome imported = Run({"import", BC_DEMO_REG});
        // A fatal failure here keeps the test body from running against a store without the demo
        // keys.
        ASSERT_EQ(imported.status, 0) << imported.err;
    }

    // The temporary stream is closed at the end of its statement, so the text is in the file
    // before the path is returned. It is written by length and in binary mode, so NUL characters
    // and line ends arrive unchanged.
    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// This and Properties must stay above Calls: objects in one file are initialised from top to
// bottom, and the table copies both strings.
const std::string Driver =
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
    "linuxjoy.drv";
const std::string Properties =
    R"(HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\MediaProperties)";

struct Call {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;  // contained in stdout
    std::string err;  // contained in stderr; empty means stderr stays empty
};

class BcregCalls : public Bcreg, public ::testing::WithParamInterface<Call> {};

// An empty `out` is found in any text, so rows that leave it empty do not check stdout. An empty
// `err` is stricter and requires stderr to be empty.
TEST_P(BcregCalls, ExitsAndPrintsAsDocumented) {
    const Call& call = GetParam();
    const Outcome outcome = Run(call.args);
    EXPECT_EQ(outcome.status, call.status) << outcome.err;
    EXPECT_NE(outcome.out.find(call.out), std::string::npos) << outcome.out;
    if (call.err.empty()) {
        EXPECT_EQ(outcome.err, "");
    } else {
        EXPECT_NE(outcome.err.find(call.err), std::string::npos) << outcome.err;
    }
}

// The rows show three exit codes: 0 for success, 2 with the usage text for a wrong command line,
// and 1 for a well-formed command that fails. QueryValue asks for "ACTIVE" and gets the value
// named "Active", so value names match without regard to case.
const Call Calls[] = {
    {"Help", {"--help"}, 0, "usage: bcreg", ""},
    {"Version", {"--version"}, 0, "bcreg 0.", ""},
    {"NoCommand", {}, 2, "", "usage: bcreg"},
    {"UnknownCommand", {"frobnicate"}, 2, "", "usage: bcreg"},
    {"QueryWithoutKey", {"query"}, 2, "", "usage: bcreg"},
    {"ExportTooMany", {"export", "HKLM", "x"}, 2, "", "usage: bcreg"},
    {"ExportVendorTypes",
     {"export", Properties},
     0,
     "[" + Properties +
         "\\PrivateProperties\\Joystick\\OEM\\BrindlecraftPilotPro]\n"
         "\"OEMCal1\"=",
     ""},
    {"QueryKey", {"query", Driver}, 0, "[" + Driver + "]\n\"Active\"=\"1\"\n", ""},
    {"QueryValue", {"query", Driver, "ACTIVE"}, 0, "=\"1\"\n", ""},
    {"QueryMissingKey", {"query", "HKLM\\Nope"}, 1, "", "bcreg: key not found: HKLM\\Nope\n"},
    {"QueryMissingValue",
     {"query", Driver, "Missing"},
     1,
     "",
     "bcreg: value not found: " + Driver + " Missing\n"},
    {"QueryUnknownRoot", {"query", "HKEY_CURRENT_USER\\X"}, 1, "", "bcreg: not a key"},
    {"DeleteMissingKey", {"delete", "HKLM\\Nope"}, 1, "", "bcreg: key not found"},
    {"DeleteRoot", {"delete", "HKEY_LOCAL_MACHINE"}, 1, "", "root key"},
    {"ImportMissingFile", {"import", "no-such-file.reg"}, 1, "", "bcreg: cannot read"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BcregCalls, ::testing::ValuesIn(Calls),
                         [](const auto& row) { return std::string(row.param.name); });

// The third line is at fault, as "2x" is not a hex byte. The key on the second line is valid by
// itself, so equal exports also show that it was not created before the error was found.
TEST_F(Bcreg, BadFileIsRefusedWithItsLineAndChangesNothing) {
    const std::string before = Run({"export"}).out;
    const std::string file =
        WriteFile("bad.reg", "REGEDIT4\n[HKLM\\Vendor\\New]\n\"Data\"=hex:01,2x\n");
    const Outcome outcome = Run({"import", file});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, file + ":3: expected ',' between hex bytes\n");
    EXPECT_EQ(Run({"export"}).out, before);
}

// The section's leading minus asks for a deletion. If the name were cut at the NUL it would read
// HKEY_LOCAL_MACHINE\System and name that whole branch, so the whole name has to be refused.
TEST_F(Bcreg, NulInAKeyNameIsRefusedWithItsLine) {
    const std::string before = Run({"export"}).out;
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full length; a plain literal would be taken to end
    // at the NUL.
    const std::string file =
        WriteFile("nul.reg", "REGEDIT4\n\n[-HKEY_LOCAL_MACHINE\\System\0\\Harmless\\Sub]\n"s);
    const Outcome outcome = Run({"import", file});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, file +
                               ":3: a key name holds a control character in "
                               "'HKEY_LOCAL_MACHINE\\System\\x00\\Harmless\\Sub'\n");
    EXPECT_EQ(Run({"export"}).out, before);
}

// The value goes first, while its key is still there. Deleting the key then takes its subkey
// CurrentJoystickSettings along, while MediaProperties, in another branch, has to remain.
TEST_F(Bcreg, DeletesValuesAndTrees) {
    EXPECT_EQ(Run({"delete", Driver, "Active"}).status, 0);
    EXPECT_EQ(Run({"query", Driver, "Active"}).status, 1);
    EXPECT_EQ(Run({"delete", Driver}).status, 0);
    EXPECT_EQ(Run({"query", Driver + "\\CurrentJoystickSettings"}).status, 1);
    EXPECT_EQ(Run({"query", Properties}).status, 0);
}

TEST_F(Bcreg, DamagedStoreIsExportedButNotChanged) {
    // Exported before the damage, to show that reading the damaged store still gives the same
    // text.
    const std::string before = Run({"export"}).out;
    ASSERT_TRUE(DamageTable(storePath, "boots"));
    const std::string file = WriteFile("one.reg", "REGEDIT4\n[HKLM\\Only]\n@=\"here\"\n");
    const Outcome imported = Run({"import", file});
    EXPECT_EQ(imported.status, 1);
    EXPECT_EQ(imported.err, "bcreg: " + file + ": cannot change the store: " + storePath +
                                ": the store is damaged\n");
    const Outcome deleted = Run({"delete", Driver});
    EXPECT_EQ(deleted.status, 1);
    EXPECT_EQ(deleted.err, "bcreg: " + Driver + ": " + storePath + ": the store is damaged\n");
    const Outcome exported = Run({"export"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, before);
}

// A store its user may not read or write, or one on a full disk. Modes are those of the
// store file and of the folder holding it; in the messages, FILE is the file imported and
// STORE the store.
struct UnusableStore {
    const char* name;
    mode_t file;
    mode_t folder;
    bool full;                // SQLite may not grow the store
    std::string exportError;  // empty: exported as before
    std::string importError;
};

// Without this, GoogleTest would print a failed case's parameter as raw bytes.
void PrintTo(const UnusableStore& store, std::ostream* out) {
    *out << store.name;
}

// The paths are known only at run time, so the table holds FILE and STORE in their place. "FILE:3:
// cannot set the value" becomes the path of big.reg followed by ":3: cannot set the value". The
// first occurrence of a token is replaced, and a text without it stays as it is.
std::string Fill(std::string text, const std::string& file, const std::string& store) {
    for (const auto& [token, with] : {std::pair{"FILE", file}, std::pair{"STORE", store}}) {
        if (const std::size_t at = text.find(token); at != std::string::npos) {
            text.replace(at, std::string_view(token).size(), with);
        }
    }
    return text;
}

class BcregUnusableStore : public Bcreg, public ::testing::WithParamInterface<UnusableStore> {};

// Both calls run under the restricted modes. The modes are then restored, because the later checks
// have to open the store again.
TEST_P(BcregUnusableStore, NamesTheStoreAndTheCauseAndLeavesItWorkingOnceAllowed) {
    const UnusableStore& store = GetParam();
    const std::string before = Run({"export"}).out;
    // A reader leaves SQLite's log and shared-memory files; each case starts without them.
    std::filesystem::remove(storePath + "-wal");
    std::filesystem::remove(storePath + "-shm");
    const std::string big =
        WriteFile("big.reg", "REGEDIT4\n[HKLM\\Big]\n@=\"" + std::string(100000, 'x') + "\"\n");
    const std::string small = WriteFile("one.reg", "REGEDIT4\n[HKLM\\Only]\n@=\"here\"\n");
    const std::string storeFolder = std::filesystem::path(storePath).parent_path().string();
    GiveToUnprivileged(folder);
    // File modes do not hold back the superuser, so these calls run as an unprivileged user.
    auto asUser = [&](const std::vector<std::string>& args, bool full) {
        std::vector<std::string> command{BCREG_PATH};
        command.insert(command.end(), args.begin(), args.end());
        std::vector<std::string> extra;
        if (full) {
            extra.emplace_back("LD_PRELOAD=" FULL_STORE_PRELOAD);
            // An AddressSanitizer build's bcreg must not refuse a library loaded before it.
            const char* asan = std::getenv("ASAN_OPTIONS");
            // Keeps the options already set and adds one. An unset variable counts as empty, since
            // a std::string cannot be built from a null pointer.
            extra.push_back("ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") +
                            ":verify_asan_link_order=0");
        }
        return RunProgramUnprivileged(command, extra, (folder / "user").string());
    };

    // The file comes before its folder: once the folder is closed, an ordinary user can no longer
    // reach the file by its path. For the same reason the folder is opened again first below.
    ASSERT_EQ(chmod(storePath.c_str(), store.file), 0);
    ASSERT_EQ(chmod(storeFolder.c_str(), store.folder), 0);
    const ProgramRun exported = asUser({"export"}, store.full);
    const ProgramRun imported = asUser({"import", big}, store.full);
    ASSERT_EQ(chmod(storeFolder.c_str(), 0700), 0);
    ASSERT_EQ(chmod(storePath.c_str(), 0600), 0);

    if (store.exportError.empty()) {
        EXPECT_EQ(exported.exitCode, 0) << exported.err;
        EXPECT_TRUE(exported.out == before) << "exported:\n" << exported.out;
    } else {
        EXPECT_EQ(exported.exitCode, 1);
        EXPECT_EQ(exported.err, Fill(store.exportError, big, storePath) + "\n");
    }
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_EQ(imported.err, Fill(store.importError, big, storePath) + "\n");
    EXPECT_TRUE(Run({"export"}).out == before) << "the store changed";
    // Nothing the failed calls left beside the store stops its user once they may write it.
    const ProgramRun again = asUser({"import", small}, false);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Run({"query", "HKLM\\Only"}).out, "[HKLM\\Only]\n@=\"here\"\n");
}

const std::string Denied = "bcreg: FILE: cannot change the store: STORE: permission denied";
const std::string ReadOnly = "bcreg: FILE: cannot change the store: STORE: the store is read-only";

// ReadOnlyFolder has a writable file, yet the store counts as read-only: SQLite needs to create
// its log files beside the database. FullDisk still exports, because reading needs no new page.
// The import fails in every row, so `importError` is filled in throughout.
const UnusableStore UnusableStores[] = {
    {"UnreadableFile", 0000, 0700, false, "bcreg: HKEY_LOCAL_MACHINE: STORE: permission denied",
     Denied},
    {"ReadOnlyFile", 0400, 0700, false, "", ReadOnly},
    {"ReadOnlyFolder", 0600, 0500, false, "", ReadOnly},
    {"ReadOnlyFileAndFolder", 0400, 0500, false, "", ReadOnly},
    {"ClosedFolder", 0600, 0000, false, "bcreg: HKEY_LOCAL_MACHINE: STORE: permission denied",
     Denied},
    {"FullDisk", 0600, 0700, true, "", "FILE:3: cannot set the value: STORE: the disk is full"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BcregUnusableStore, ::testing::ValuesIn(UnusableStores),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Bcreg, StoreOptionOverridesTheEnvironment) {
    // The test does not create the folder "other", so the import has to make it along with the
    // store.
    const std::string other = (folder / "other" / "store.db").string();
    const std::string file = WriteFile("one.reg", "REGEDIT4\n[HKLM\\Only]\n@=\"here\"\n");
    ASSERT_EQ(Run({"--store", other, "import", file}).status, 0);
    EXPECT_EQ(Run({"--store", other, "query", "HKLM\\Only"}).out, "[HKLM\\Only]\n@=\"here\"\n");
    // The key is not in the usual store, so the option replaced that store for the import and did
    // not add a second one.
    EXPECT_EQ(Run({"query", "HKLM\\Only"}).status, 1);
}

}  // namespace
