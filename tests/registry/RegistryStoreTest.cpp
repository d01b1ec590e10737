// The store off the happy path: trees too deep for recursion, enumeration while others write,
// readers beside a writer, several processes making one new store, damaged and unusable files.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/registry/RawStore.h"
#include "tests/registry/TempStore.h"

namespace {

using RegistryStore = TempStore;

HKEY Create(HKEY parent, const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
}

// Counts the terminator that c_str() supplies, so an empty text is stored as one byte.
LONG SetString(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

// Returns a failure as text, "error 259" past the end, so that a single comparison covers both the
// name and the code.
std::string KeyAt(HKEY key, DWORD index) {
    char name[256];
    DWORD size = sizeof name;
    const LONG result = RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    return result == ERROR_SUCCESS ? std::string(name) : "error " + std::to_string(result);
}

std::string ValueAt(HKEY key, DWORD index) {
    char name[256];
    DWORD size = sizeof name;
    const LONG result = RegEnumValueA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    return result == ERROR_SUCCESS ? std::string(name) : "error " + std::to_string(result);
}

// Runs `body` in a child process with its own connection; true when it answered 0.
bool InOtherProcess(const std::function<LONG()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // Leaves with _exit so that the child doesn't go on to run the rest of the tests or their
        // teardown.
        _exit(body() == ERROR_SUCCESS ? 0 : 1);
    }
    int status = 0;
    // The check for a failed fork must come first: waitpid with -1 would wait for any child at
    // all.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(RegistryStore, DeletesATreeTooDeepForRecursion) {
    HKEY top = Create(HKEY_LOCAL_MACHINE, "Deep");
    RegCloseKey(top);
    // Closed so that the rows added below come in from outside, with no open registry connection
    // beside them.
    RegCloseStore();
    {
        // Deeper than the functions allow: a store written by another program.
        CRawStore raw(storePath);
        // Makes one chain of 15000 keys with ids 100001 to 115000. Row 1 hangs below "Deep"; each
        // later row i has parent 99999 + i, the id of the row before it, so row 2 lies below
        // 100001. The only value sits on the last key and can go only if the deletion gets all the
        // way down.
        ASSERT_TRUE(raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15000) "
            "INSERT INTO keys(id, parent, name) SELECT 100000 + i, CASE i WHEN 1 THEN "
            "(SELECT id FROM keys WHERE parent = 1 AND name = 'Deep') ELSE 99999 + i END, 'L' "
            "FROM n;"
            "INSERT INTO vals(key, name, type, data) VALUES(115000, 'Bottom', 1, x'00');"));
    }
    EXPECT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, "deep"), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Deep", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    RegCloseStore();
    CRawStore raw(storePath);
    // Looks at the tables directly, since keys cut off from their parent could no longer be
    // reached by any path, and would be left behind unseen.
    EXPECT_EQ(raw.Number("SELECT count(*) FROM keys WHERE id > 100000"), 0);
    EXPECT_EQ(raw.Number("SELECT count(*) FROM vals"), 0);
}

TEST_F(RegistryStore, EnumerationFollowsWritesBetweenCalls) {
    HKEY tree = Create(HKEY_LOCAL_MACHINE, "Tree");
    for (const char* name : {"b", "d", "f"}) {
        RegCloseKey(Create(tree, name));
        ASSERT_EQ(SetString(tree, name, "x"), ERROR_SUCCESS);
    }
    // These reads come before the writes on purpose: if enumeration kept its place between calls,
    // the place would now be after "d".
    EXPECT_EQ(KeyAt(tree, 0), "b");
    EXPECT_EQ(KeyAt(tree, 1), "d");
    EXPECT_EQ(ValueAt(tree, 0), "b");
    EXPECT_EQ(ValueAt(tree, 1), "d");

    // This process: a, b, d, f.
    RegCloseKey(Create(tree, "a"));
    ASSERT_EQ(SetString(tree, "a", "x"), ERROR_SUCCESS);
    // With "a" added, "d" has moved from index 1 to 2. Carrying on from the last name read would
    // wrongly give "f".
    EXPECT_EQ(KeyAt(tree, 2), "d");
    EXPECT_EQ(ValueAt(tree, 2), "d");
    EXPECT_EQ(KeyAt(tree, 3), "f");
    EXPECT_EQ(ValueAt(tree, 3), "f");

    // Another process: a, b, c, d, f.
    ASSERT_TRUE(InOtherProcess([] {
        HKEY key = nullptr;
        // Goes by path from the root instead of using the parent's handle, and returns the first
        // failing code.
        LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Tree\\c", 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr);
        RegCloseKey(key);
        HKEY parent = nullptr;
        if (result == ERROR_SUCCESS) {
            result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Tree", 0, KEY_ALL_ACCESS, &parent);
        }
        return result == ERROR_SUCCESS ? SetString(parent, "c", "x") : result;
    }));
    // "c" came from another process and pushes "f" from 3 to 4, so the change must be noticed
    // although this process wrote nothing.
    EXPECT_EQ(KeyAt(tree, 4), "f");
    EXPECT_EQ(ValueAt(tree, 4), "f");
    EXPECT_EQ(KeyAt(tree, 5), "error 259");
    EXPECT_EQ(ValueAt(tree, 5), "error 259");
    RegCloseKey(tree);
}

TEST_F(RegistryStore, ReadTransactionReadsOneSnapshotAndRefusesWrites) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Vendor");
    ASSERT_EQ(SetString(key, "Name", "Acme"), ERROR_SUCCESS);
    // Read transactions must work in a read-only process, where RegTransaction is refused.
    RegSetProcessReadOnly(TRUE);
    std::string seen;
    const LONG result = RegReadTransaction([&] {
        // The first read fixes the snapshot, so it has to come before the other connection deletes
        // the value.
        seen = ValueAt(key, 0);
        CRawStore other(storePath);
        EXPECT_TRUE(other.Exec("DELETE FROM vals WHERE name = 'Name'"))
            << "a reader holds no writer up";
        seen += " " + ValueAt(key, 0);
        // The refused write supplies the body's result, which the transaction passes on.
        return SetString(key, "Other", "x");
    });
    EXPECT_EQ(result, ERROR_ACCESS_DENIED);
    EXPECT_EQ(seen, "Name Name") << "the other process's change comes after the snapshot";
    // Outside the transaction the deletion shows: the key has no value left, so index 0 is past
    // the end.
    EXPECT_EQ(ValueAt(key, 0), "error 259");
    RegSetProcessReadOnly(FALSE);
    RegCloseKey(key);
}

TEST_F(RegistryStore, ReadersDoNotWaitForAWriter) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Vendor");
    ASSERT_EQ(SetString(key, "Name", "Acme"), ERROR_SUCCESS);
    // Closed so that the store is opened again while the lock is held: opening must not need the
    // write lock either.
    RegCloseStore();
    CRawStore writer(storePath);
    // Takes the write lock at once, rather than at the first write, and keeps it until the
    // rollback.
    ASSERT_TRUE(writer.Exec("BEGIN IMMEDIATE"));
    for (const BOOL readOnly : {FALSE, TRUE}) {
        RegSetProcessReadOnly(readOnly);
        // Makes each mode open its own connection instead of using the one from the round before.
        RegCloseStore();
        HKEY open = nullptr;
        char name[16];
        DWORD size = sizeof name;
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Vendor", 0, KEY_READ, &open), ERROR_SUCCESS)
            << RegStoreFailure();
        EXPECT_EQ(
            RegQueryValueExA(open, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(name), &size),
            ERROR_SUCCESS);
        RegCloseKey(open);
    }
    writer.Exec("ROLLBACK");
}

TEST_F(RegistryStore, ProcessesMakingANewStoreAtOnceAllSucceed) {
    constexpr int Rounds = 5;
    constexpr int Processes = 8;
    for (int round = 0; round < Rounds; ++round) {
        // A path not used before in each round, so the eight processes race to make the folder,
        // the file and its tables.
        SwitchStore("new-" + std::to_string(round) + "/registry.db");
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < Processes; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                // Otherwise the child would keep the pipe open for itself and its read would never
                // return.
                close(start[1]);
                char go = 0;
                (void)!read(start[0], &go, 1);
                HKEY key = nullptr;
                const std::string name = "P" + std::to_string(i);
                // The registry's code is the exit code, so 0 means success. Only its low eight
                // bits reach the parent: 1021 would be shown as 253.
                _exit(RegCreateKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, nullptr, 0,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr));
            }
            children.push_back(child);
        }
        close(start[0]);
        close(start[1]);  // every child starts now
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << ": a process answered " << WEXITSTATUS(status);
        }
    }
}

TEST_F(RegistryStore, DamagedStoreIsRefusedForWritingAndReadWhereItCan) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Vendor\\Kept");
    ASSERT_EQ(SetString(key, "Name", "Acme"), ERROR_SUCCESS);
    RegCloseKey(key);
    RegCloseStore();
    // Only the table of values is damaged, and only after the store is closed. The keys can still
    // be read, which is why opening a key works below.
    ASSERT_TRUE(DamageTable(storePath, "vals"));

    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Vendor\\New", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_REGISTRY_IO_FAILED);
    // The text names the file as well as the cause, so a user can tell which store is meant.
    EXPECT_EQ(RegStoreFailure(), storePath + ": the store is damaged");
    HKEY kept = nullptr;
    // Asking for all access is not itself a write, so it succeeds; the refusal comes with the
    // first change.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Vendor\\Kept", 0, KEY_ALL_ACCESS, &kept),
              ERROR_SUCCESS);
    EXPECT_EQ(SetString(kept, "Other", "x"), ERROR_REGISTRY_IO_FAILED);
    // For this code the text is the store's own last failure, not a general description.
    EXPECT_EQ(RegFailureText(ERROR_REGISTRY_IO_FAILED), storePath + ": the store is damaged");
    RegCloseKey(kept);
}

struct BrokenStore {
    const char* name;
    // Breaks the store at `path` (in `folder`), and answers the path the failure names.
    std::function<std::string(const std::filesystem::path& folder, const std::string& path)>
        breakIt;
    // The text expected after the path and a colon in the failure message.
    std::string cause;
};

const BrokenStore BrokenStores[] = {
    {"FolderIsAFile",
     [](const std::filesystem::path& folder, const std::string&) {
         // A plain file stands where the path needs a folder, so the store's folder can't be made.
         // The temporary stream is closed at the end of the statement, so the file is complete
         // before it is used.
         std::ofstream(folder / "plain") << "x";
         std::string path = (folder / "plain" / "registry.db").string();
         setenv("BRINDLECRAFT_REGISTRY", path.c_str(), 1);
         return path;
     },
     "cannot create it: Not a directory"},
    {"NotADatabase",
     [](const std::filesystem::path&, const std::string& path) {
         // No registry call has run yet in this test, so the folder may not exist and is made
         // here.
         std::filesystem::create_directories(std::filesystem::path(path).parent_path());
         // The file must have content: SQLite takes an empty file for a new database.
         std::ofstream(path) << std::string(4096, 'x');
         return path;
     },
     "the store is damaged"},
};

class BrokenStoreFailure : public TempStore, public ::testing::WithParamInterface<BrokenStore> {};

TEST_P(BrokenStoreFailure, NamesTheFileAndTheCause) {
    const std::string path = GetParam().breakIt(folder, storePath);
    // Both modes must give the same code and message, and closing the store first makes each of
    // them meet the broken file afresh.
    for (const BOOL readOnly : {FALSE, TRUE}) {
        RegSetProcessReadOnly(readOnly);
        RegCloseStore();
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Vendor", 0, KEY_READ, &key),
                  ERROR_REGISTRY_IO_FAILED);
        EXPECT_EQ(RegStoreFailure(), path + ": " + GetParam().cause);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStoreFailure, ::testing::ValuesIn(BrokenStores),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(RegistryStore, BusyStoreSaysHowLongItWaited) {
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Vendor"));
    CRawStore writer(storePath);
    // Holds the write lock from a second connection in the same process, so the deletion below has
    // to wait and then give up. This test therefore takes about five seconds.
    ASSERT_TRUE(writer.Exec("BEGIN IMMEDIATE"));
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Vendor"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(RegStoreFailure(),
              storePath + ": busy: another program holds the store (waited 5 s)");
    writer.Exec("ROLLBACK");
    // The same call now succeeds without RegCloseStore, so a busy store is a passing failure that
    // leaves the connection usable.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Vendor"), ERROR_SUCCESS);
}

}  // namespace
