/*
 * Races and kills real child processes against one registry store and checks that no committed
 * write is lost. In the first test several writers fill the same key and step a shared counter; in
 * the second a writer is killed after a random number of reports, and the parent compares the
 * store with what came through a pipe. The parent closes its store before it forks, so no open
 * connection passes into a child. Children that end by themselves leave through _exit, which skips
 * the test framework's teardown, and their exit code tells the parent what failed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/registry/TempStore.h"

namespace {

using RegistryProcesses = TempStore;

LONG SetDword(HKEY key, const std::string& name, DWORD value) {
    return RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value);
}

// The size goes in as the room in value and comes back as the stored length, so it is set afresh
// on every call.
LONG GetDword(HKEY key, const std::string& name, DWORD& value) {
    DWORD size = sizeof value;
    return RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                            &size);
}

// The result code is dropped: a failure shows as a null handle, which makes the calls that use it
// fail.
HKEY OpenShared() {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    return key;
}

constexpr int Writers = 4;
constexpr int WritesPerWriter = 150;

// Each write its own call; each counter step a read and a write in one transaction.
int Writer(int id) {
    HKEY key = OpenShared();
    for (int i = 0; i < WritesPerWriter; ++i) {
        if (SetDword(key, "w" + std::to_string(id) + "-" + std::to_string(i),
                     static_cast<DWORD>(i)) != ERROR_SUCCESS) {
            return 1;
        }
        // The read and the write must share one transaction. Apart, two writers could both read 7
        // and both store 8, and one step would be lost. A failed read is returned as the body's
        // result, so nothing is written.
        const LONG stepped = RegTransaction([&] {
            DWORD counter = 0;
            const LONG read = GetDword(key, "Counter", counter);
            return read == ERROR_SUCCESS ? SetDword(key, "Counter", counter + 1) : read;
        });
        if (stepped != ERROR_SUCCESS) {
            return 2;
        }
    }
    return 0;
}

TEST_F(RegistryProcesses, WritersAtOnceLoseNothing) {
    HKEY key = OpenShared();
    ASSERT_EQ(SetDword(key, "Counter", 0), ERROR_SUCCESS);
    // Each child opens its own connection.
    RegCloseStore();

    // All start when the gate closes, so that their writes overlap.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> writers;
    for (int id = 0; id < Writers; ++id) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child's own copy of the write end must go first, or its read would never see the
            // end of the pipe.
            close(gate[1]);
            char byte = 0;
            (void)!read(gate[0], &byte, 1);
            // A status printed by the parent holds the exit code in its high byte: code 2, a
            // failed counter step, shows as 512.
            _exit(Writer(id));
        }
        writers.push_back(pid);
    }
    close(gate[0]);
    // The last write end closes here, after all forks, and every waiting read returns 0 at once.
    close(gate[1]);
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    key = OpenShared();
    DWORD counter = 0;
    ASSERT_EQ(GetDword(key, "Counter", counter), ERROR_SUCCESS);
    // 4 writers with 150 steps each must give 600; a smaller number means two steps overlapped.
    EXPECT_EQ(counter, DWORD{Writers} * WritesPerWriter);
    for (int id = 0; id < Writers; ++id) {
        for (int i = 0; i < WritesPerWriter; ++i) {
            DWORD value = 0;
            ASSERT_EQ(GetDword(key, "w" + std::to_string(id) + "-" + std::to_string(i), value),
                      ERROR_SUCCESS);
            EXPECT_EQ(value, static_cast<DWORD>(i));
        }
    }
    RegCloseKey(key);
}

constexpr int ValuesPerBatch = 3;

std::string BatchValue(int batch, int part) {
    return "b" + std::to_string(batch) + "-" + std::to_string(part);
}

// Writes batches until killed; reports each batch once it is committed.
[[noreturn]] void BatchWriter(int firstBatch, int report) {
    HKEY key = OpenShared();
    for (int batch = firstBatch;; ++batch) {
        const LONG result = RegTransaction([&]() -> LONG {
            for (int part = 0; part < ValuesPerBatch; ++part) {
                if (const LONG set = SetDword(key, BatchValue(batch, part),
                                              static_cast<DWORD>(batch * 10 + part));
                    set != ERROR_SUCCESS) {
                    return set;
                }
            }
            return ERROR_SUCCESS;
        });
        // The report goes out only after the commit, so a batch the parent has read must be in the
        // store. A kill between the two leaves a batch that is stored but not reported, which the
        // test allows.
        if (result != ERROR_SUCCESS || write(report, &batch, sizeof batch) != sizeof batch) {
            _exit(3);
        }
    }
}

TEST_F(RegistryProcesses, KilledWriterLeavesEveryCommittedWrite) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kept across the rounds, so batches of earlier rounds are checked again after each later
    // kill.
    std::vector<int> reported;
    for (int round = 0; round < 5; ++round) {
        RegCloseStore();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Each round numbers its batches from its own start, so names don't collide: batch
            // 100002, part 1 is value b100002-1 with data 1000021.
            BatchWriter(round * 100000, fds[1]);
        }
        // Without this the parent would hold a write end itself, and the loop below would never
        // end once the child is dead.
        close(fds[1]);
        const int killAfter = std::uniform_int_distribution<int>(1, 120)(random);
        int batch = 0;
        int seen = 0;
        while (read(fds[0], &batch, sizeof batch) == sizeof batch) {
            reported.push_back(batch);
            // The kill is sent once, and reading goes on to the end of the pipe, so batches
            // reported before the signal took effect count as well.
            if (++seen == killAfter) {
                kill(pid, SIGKILL);
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself: " << status;

        // Every reported batch is there whole; any batch that is there at all is whole.
        HKEY key = OpenShared();
        ASSERT_NE(key, nullptr);
        for (const int committed : reported) {
            for (int part = 0; part < ValuesPerBatch; ++part) {
                DWORD value = 0;
                ASSERT_EQ(GetDword(key, BatchValue(committed, part), value), ERROR_SUCCESS)
                    << BatchValue(committed, part);
                EXPECT_EQ(value, static_cast<DWORD>(committed * 10 + part));
            }
        }
        std::map<std::string, int> parts;
        char name[64];
        for (DWORD i = 0;; ++i) {
            DWORD size = sizeof name;
            if (RegEnumValueA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS) {
                break;
            }
            const std::string text(name);
            // Counts values by batch: b100002-0 to b100002-2 all fall under b100002, so a count
            // below 3 shows a batch that was only partly written, reported or not.
            ++parts[text.substr(0, text.find('-'))];
        }
        for (const auto& [prefix, count] : parts) {
            EXPECT_EQ(count, ValuesPerBatch) << prefix;
        }
        RegCloseKey(key);
    }
}

}  // namespace
