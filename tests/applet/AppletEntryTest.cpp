/*
 * Sends Control Panel messages through DispatchAppletMessage and checks which handler answers,
 * with which arguments and result. A recording applet shows the routing, then the library's applet
 * and a plain base object show the real answers. The tests share the global currentApplet, which
 * the constructor of an applet redirects and its destructor clears, so tear-down points it back at
 * the library's applet.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "applet/PanelApplet.h"
#include "applet/StickbayApp.h"
#include "platform/messages/Messages.h"
#include "tests/applet/AppletFixture.h"

namespace {
// Records what reached it; constructing one makes it the current applet, so each test puts
// the library's applet back.
class RecordingApplet : public CPanelApplet {
public:
    // Each handler answers with its own number, 11 to 17, so the value that comes back from the
    // dispatcher tells which one ran. Only this handler is given the window; the others record
    // null.
    LONG OnDblClk(HWND window, LPARAM index, LPARAM data) override {
        return Record("DBLCLK", index, data, window, 11);
    }
    LONG OnExit() override { return Record("EXIT", 0, 0, nullptr, 12); }
    LONG OnGetCount() override { return Record("GETCOUNT", 0, 0, nullptr, 13); }
    LONG OnInit() override { return Record("INIT", 0, 0, nullptr, 14); }
    // The record's address is stored as a number and never followed, which lets the dispatch test
    // pass 77 in its place.
    LONG OnNewInquire(LPARAM index, NEWCPLINFOA* info) override {
        return Record("NEWINQUIRE", index, reinterpret_cast<LPARAM>(info), nullptr, 15);
    }
    LONG OnSelect(LPARAM index, LPARAM data) override {
        return Record("SELECT", index, data, nullptr, 16);
    }
    LONG OnStop(LPARAM index, LPARAM data) override {
        return Record("STOP", index, data, nullptr, 17);
    }

    // One forwarded message. Handlers without parameters leave both numbers 0.
    struct Call {
        std::string name;
        LPARAM first;
        LPARAM second;
        HWND window;
    };
    std::vector<Call> calls;

private:
    LONG Record(const char* name, LPARAM first, LPARAM second, HWND window, LONG answer) {
        calls.push_back({name, first, second, window});
        return answer;
    }
};

// The icon needs the framework's application; the library's application object starts as
// just loaded.
class AppletEntry : public AppletTest {
protected:
    // Applets local to a test are already destroyed here, and that can leave currentApplet null.
    // The next test expects the library's applet to be current.
    void TearDown() override {
        currentApplet = &theApp.applet;
        AppletTest::TearDown();
    }
};

// Not a real window. It only has to differ from null, so that a forwarded handle can be told from
// the null the other handlers record.
HWND const kPanel = reinterpret_cast<HWND>(ULONG_PTR{0x1234});
}  // namespace

TEST_F(AppletEntry, StaticInitialisationMakesTheLibrarysAppletCurrent) {
    EXPECT_EQ(currentApplet, &theApp.applet);
    // Registering the same string again returns the same number, so the value stored at load can
    // be compared with a fresh call. Windows hands out registered messages from 0xC000 to 0xFFFF,
    // which the next two checks cover.
    EXPECT_EQ(driverChangeMessage, RegisterWindowMessageA("MSJSTICK_VJOYD_MSGSTR"));
    EXPECT_GE(driverChangeMessage, 0xC000u);
    EXPECT_LE(driverChangeMessage, 0xFFFFu);
    // SetUp has just reset both contexts to the unread state: the IDs are in place, while each
    // configuration type is still 0.
    for (int id = 0; id < 16; ++id) {
        EXPECT_EQ(theApp.loadedContext[id].joystickId, id);
        EXPECT_EQ(theApp.workingContext[id].config.dwType, 0u) << "nothing is read at load";
    }
}

TEST_F(AppletEntry, DispatchForwardsEachMessageWithItsArguments) {
    struct Case {
        UINT message;
        const char* forwardedTo;  // null: answered 0 without a call
        LONG answer;
    };
    // 0 and 9 lie just outside the CPL_ messages, which run from 1 to 8, and 1000 lies far
    // outside. CPL_INQUIRE is a known message, yet it is answered with 0 and reaches no handler.
    const Case cases[] = {
        {0, nullptr, 0},           {CPL_INIT, "INIT", 14},     {CPL_GETCOUNT, "GETCOUNT", 13},
        {CPL_INQUIRE, nullptr, 0}, {CPL_SELECT, "SELECT", 16}, {CPL_DBLCLK, "DBLCLK", 11},
        {CPL_STOP, "STOP", 17},    {CPL_EXIT, "EXIT", 12},     {CPL_NEWINQUIRE, "NEWINQUIRE", 15},
        {9, nullptr, 0},           {1000, nullptr, 0},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps earlier calls out of the count checked below.
        RecordingApplet applet;
        EXPECT_EQ(DispatchAppletMessage(applet, kPanel, c.message, 3, 77), c.answer)
            << "message " << c.message;
        if (c.forwardedTo == nullptr) {
            EXPECT_TRUE(applet.calls.empty()) << "message " << c.message;
            continue;
        }
        ASSERT_EQ(applet.calls.size(), 1u) << "message " << c.message;
        const RecordingApplet::Call& call = applet.calls[0];
        EXPECT_EQ(call.name, c.forwardedTo);
        // The handlers for CPL_INIT, CPL_GETCOUNT and CPL_EXIT take no parameters, so 3 and 77 can
        // only show up in these four.
        const bool takesParameters = c.message == CPL_SELECT || c.message == CPL_DBLCLK ||
                                     c.message == CPL_STOP || c.message == CPL_NEWINQUIRE;
        if (takesParameters) {
            EXPECT_EQ(call.first, 3) << c.forwardedTo;
            EXPECT_EQ(call.second, 77) << c.forwardedTo;
        }
        EXPECT_EQ(call.window, c.message == CPL_DBLCLK ? kPanel : nullptr) << c.forwardedTo;
    }
}

TEST_F(AppletEntry, StickbayAppletAnswersTheControlPanel) {
    CPanelApplet& applet = theApp.applet;
    EXPECT_EQ(DispatchAppletMessage(applet, kPanel, CPL_INIT, 0, 0), 1);
    EXPECT_EQ(DispatchAppletMessage(applet, kPanel, CPL_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(DispatchAppletMessage(applet, kPanel, CPL_SELECT, 0, 0), 0);
    EXPECT_EQ(DispatchAppletMessage(applet, kPanel, CPL_STOP, 0, 0), 0);
    EXPECT_EQ(DispatchAppletMessage(applet, kPanel, CPL_EXIT, 0, 0), 0);

    // Four distinct values, so that a write into the record would show.
    CPLINFO old{7, 8, 9, 10};
    EXPECT_EQ(DispatchAppletMessage(applet, kPanel, CPL_INQUIRE, 0, reinterpret_cast<LPARAM>(&old)),
              0);
    EXPECT_EQ(old.idIcon, 7);
    EXPECT_EQ(old.lData, 10) << "CPL_INQUIRE leaves its record untouched";

    // Index 5 gets the same description as index 0: the applet answers alike for both.
    for (LPARAM index : {0, 5}) {
        NEWCPLINFOA info;
        // The fill makes a field that was not written stand out, so the zeros and the empty help
        // file below prove that they were set.
        std::memset(&info, 0xAB, sizeof info);
        EXPECT_EQ(applet.OnNewInquire(index, &info), 1);
        EXPECT_EQ(info.dwSize, 244u);
        EXPECT_EQ(info.dwFlags, 0u);
        EXPECT_EQ(info.dwHelpContext, 0u);
        EXPECT_EQ(info.lData, 0);
        EXPECT_NE(info.hIcon, nullptr) << "icon 214";
        EXPECT_STREQ(info.szName, "Brindlecraft Stickbay");
        EXPECT_STREQ(info.szInfo, "Configure and test Brindlecraft game controls.");
        EXPECT_STREQ(info.szHelpFile, "");
    }
}

TEST_F(AppletEntry, DestroyedAppletIsNoLongerTheTarget) {
    {
        // The inner scope ends this applet's life before the check that follows it.
        CPanelApplet passing;
        EXPECT_EQ(currentApplet, &passing);
    }
    EXPECT_EQ(currentApplet, nullptr);
}

TEST_F(AppletEntry, PlainPanelAppletKeepsTheBaseAnswers) {
    CPanelApplet plain;
    EXPECT_EQ(currentApplet, &plain) << "the constructor makes it current";
    NEWCPLINFOA info;
    // As above, the fill shows that the null icon and the empty help file are written and not left
    // over.
    std::memset(&info, 0xAB, sizeof info);
    EXPECT_EQ(
        DispatchAppletMessage(plain, kPanel, CPL_NEWINQUIRE, 2, reinterpret_cast<LPARAM>(&info)),
        1);
    EXPECT_EQ(info.dwSize, 244u);
    EXPECT_EQ(info.hIcon, nullptr) << "the library has no icon 1";
    EXPECT_STREQ(info.szName, "Applet");
    EXPECT_STREQ(info.szInfo, "Raw Cpl Applet");
    EXPECT_STREQ(info.szHelpFile, "");
    EXPECT_EQ(DispatchAppletMessage(plain, kPanel, CPL_DBLCLK, 0, 0), 1);
    EXPECT_EQ(DispatchAppletMessage(plain, kPanel, CPL_INIT, 0, 0), 1);
    EXPECT_EQ(DispatchAppletMessage(plain, kPanel, CPL_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(DispatchAppletMessage(plain, kPanel, CPL_EXIT, 0, 0), 0);
}
