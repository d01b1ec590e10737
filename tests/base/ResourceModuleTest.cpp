/*
 * Registers two resource modules, looks up modules and strings through them, then unregisters them
 * one by one. The order matters, because the first module registered is current and the next takes
 * over when it goes.
 */
#include <gtest/gtest.h>

#include "platform/base/ResourceModule.h"

namespace {
constexpr StringResource firstStrings[] = {{1, "one"}, {2, "two"}};
constexpr StringResource secondStrings[] = {{1, "uno"}};
const ResourceModule first = {"First.cpl", firstStrings, 2, nullptr, 0, nullptr, 0, ":/a"};
const ResourceModule second = {"second.cpl", secondStrings, 1, nullptr, 0, nullptr, 0, ":/b"};
}  // namespace

TEST(ResourceModule, FindsModulesAndStringsAndForgetsUnloadedOnes) {
    RegisterResourceModule(&first);
    RegisterResourceModule(&second);
    EXPECT_EQ(AfxGetResourceModule(), &first) << "the first module registered is current";
    EXPECT_EQ(FindResourceModule("first.CPL"), &first);
    EXPECT_EQ(LoadStringA(2), "two");
    EXPECT_EQ(LoadStringA(1, &second), "uno");
    EXPECT_EQ(LoadStringA(3), "");

    char buffer[3] = {'x', 'x', 'x'};
    // Three bytes hold two characters and the terminator, so "one" becomes "on"; the result 2
    // leaves the terminator out.
    EXPECT_EQ(LoadStringA(&first, 1, buffer, 3), 2);
    EXPECT_STREQ(buffer, "on") << "cut to the buffer and terminated";

    UnregisterResourceModule(&first);
    EXPECT_EQ(FindResourceModule("First.cpl"), nullptr);
    EXPECT_EQ(AfxGetResourceModule(), &second);
    UnregisterResourceModule(&second);
    EXPECT_EQ(AfxGetResourceModule(), nullptr);
    EXPECT_EQ(LoadStringA(1), "");
}
