/*
 * Checks named mutexes within one process and between processes. A second creation still returns a
 * handle, so only GetLastError tells the holders apart: 0 for the first and 183,
 * ERROR_ALREADY_EXISTS, for the next. Peers hold their mutex until their input closes.
 */
#include "platform/messages/Mutex.h"

#include <gtest/gtest.h>

#include "PeerProcess.h"
#include "SessionTest.h"

namespace {
class MutexTest : public SessionTest {};

TEST_F(MutexTest, SecondHolderOfANameIsToldItExistsUntilTheFirstProcessEnds) {
    {
        PeerProcess first({"mutex", "padscope"});
        ASSERT_EQ(first.ReadLine(), "0");
        PeerProcess second({"mutex", "padscope"});
        EXPECT_EQ(second.ReadLine(), "183");
        PeerProcess otherName({"mutex", "bc"});
        EXPECT_EQ(otherName.ReadLine(), "0");
    }
    // The first holder has exited: its lock went with it.
    PeerProcess later({"mutex", "padscope"});
    // The destructors at the end of the scope above waited for each peer to exit, so the name is
    // free by now.
    EXPECT_EQ(later.ReadLine(), "0");
}

TEST_F(MutexTest, ASecondCreationInTheSameProcessSeesTheFirst) {
    ASSERT_NE(CreateMutexA(nullptr, TRUE, "viewer-self"), nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_NE(CreateMutexA(nullptr, TRUE, "viewer-self"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

TEST_F(MutexTest, NamesThatCannotNameALockFileAreRefused) {
    for (const char* name : {"", "../escape", "a/b"}) {
        EXPECT_EQ(CreateMutexA(nullptr, TRUE, name), nullptr) << name;
        EXPECT_NE(GetLastError(), 0u) << name;
    }
    EXPECT_EQ(CreateMutexA(nullptr, TRUE, nullptr), nullptr);
}
}  // namespace
