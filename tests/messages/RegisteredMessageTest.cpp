/*
 * Checks that a message name maps to one number across the session, whichever process registers it
 * first and in whatever case, and that names with the same preferred number are still kept apart.
 * Numbers registered here are compared with those a peer prints, one line per name in the order of
 * its arguments.
 */
#include <string>
#include <vector>

#include "platform/messages/MessageNumberTable.h"
#include "platform/messages/Messages.h"
#include "tests/messages/PeerProcess.h"
#include "tests/messages/SessionTest.h"

using RegisteredMessage = SessionTest;

TEST_F(RegisteredMessage, SameNumberInEveryProcessWhateverTheCase) {
    // The child registers first, in another order and case.
    PeerProcess child({"register", "third name", "msjstick_vjoyd_msgstr", "Another"});
    // A braced list is evaluated from left to right, so the three reads follow the order of the
    // peer's arguments.
    std::vector<std::string> childNumbers = {child.ReadLine(), child.ReadLine(), child.ReadLine()};
    EXPECT_EQ(child.Finish(), 0);

    UINT joystick = RegisterWindowMessageA("MSJSTICK_VJOYD_MSGSTR");
    UINT another = RegisterWindowMessageA("ANOTHER");
    UINT third = RegisterWindowMessageA("Third Name");
    EXPECT_EQ(childNumbers,
              (std::vector<std::string>{std::to_string(third), std::to_string(joystick),
                                        std::to_string(another)}));
    for (UINT number : {joystick, another, third}) {
        // Registered messages have the range 0xC000 to 0xFFFF to themselves.
        EXPECT_GE(number, 0xC000u);
        EXPECT_LE(number, 0xFFFFu);
    }
    EXPECT_NE(joystick, another);
    EXPECT_NE(another, third);
    EXPECT_EQ(RegisterWindowMessageA("MsJstick_VJoyD_MsgStr"), joystick);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST_F(RegisteredMessage, NamesThatHashAlikeGetDistinctNumbersEverywhere) {
    // Two names whose preferred numbers collide; the first found is registered first.
    std::vector<std::string> names;
    std::vector<UINT> preferred;
    std::string first;
    std::string second;
    for (int i = 0; second.empty(); ++i) {
        std::string name = "NAME" + std::to_string(i);
        UINT number = PreferredMessageNumber(name);
        // The numbers gathered so far all differ, because the search ends at the first repeat, so
        // at most one earlier name can match.
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (preferred[j] == number) {
                first = names[j];
                second = name;
            }
        }
        names.push_back(name);
        preferred.push_back(number);
    }
    UINT firstNumber = RegisterWindowMessageA(first.c_str());
    UINT secondNumber = RegisterWindowMessageA(second.c_str());
    // The session starts with an empty table, so the first name gets its preferred number and the
    // second has to move to another.
    EXPECT_EQ(firstNumber, PreferredMessageNumber(first));
    EXPECT_NE(secondNumber, firstNumber);
    EXPECT_GE(secondNumber, 0xC000u);

    // The peer asks in the opposite order; working the numbers out afresh would swap them, so
    // matching results show that the session's assignments are shared.
    PeerProcess child({"register", second, first});
    EXPECT_EQ(child.ReadLine(), std::to_string(secondNumber));
    EXPECT_EQ(child.ReadLine(), std::to_string(firstNumber));
    EXPECT_EQ(child.Finish(), 0);
}
