/*
 * Prepares the registry, the contexts and the simulated joysticks for the dialog tests, and reads
 * back what the dialogs stored and announced. Load writes records into the demo registry and fills
 * theApp from it, so it has to run before a dialog is opened on a context. A hidden-in-plain-sight
 * window counts driver announcements from SetUp to TearDown, and an end mark sent through the same
 * broadcast tells when the count is complete. Stored records are checked by parsing the exported
 * registry text back into a structure.
 */
#include "tests/applet/PropertiesFixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "applet/StickbayApp.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/messages/Broadcast.h"

BEGIN_MESSAGE_MAP(AnnouncementCounter, CWnd)
ON_REGISTERED_MESSAGE(driverChangeMessage, OnDriverChange)
END_MESSAGE_MAP()

namespace {
// Sent as the wParam to tell the test's own broadcast from a real announcement, so it is never
// counted.
constexpr WPARAM kEndMark = 0xE0D;
}

LRESULT AnnouncementCounter::OnDriverChange(WPARAM wParam, LPARAM /*lParam*/) {
    if (wParam == kEndMark) {
        markSeen = true;
    } else {
        ++count;
    }
    return 0;
}

void PropertiesTest::SetUp() {
    AppletTest::SetUp();
    // The base fixture is set up before this window is created, and TearDown undoes the two in
    // reverse order.
    ASSERT_TRUE(counter.CreateEx(0, nullptr, "Announcements", WS_OVERLAPPEDWINDOW,
                                 RECT{0, 0, 50, 50}, nullptr, 0));
    // Announcements reach the windows that are up.
    counter.ShowWindow(SW_SHOWNA);
}

void PropertiesTest::TearDown() {
    counter.DestroyWindow();
    AppletTest::TearDown();
}

void PropertiesTest::Load(const std::string& lines) {
    // The extra section comes after the demo text, so a value given in it replaces the demo's
    // value of the same name.
    ImportReg(DemoRegistry() + "\n[" + kDriverKey + "\\CurrentJoystickSettings]\n" + lines);
    theApp.loadedContext.ReloadAll();
    theApp.workingContext.CopyFrom(theApp.loadedContext);
    // theApp outlives a single test, so the types of an earlier one are dropped before loading.
    theApp.typeList.Clear();
    theApp.typeList.Load();
}

std::string PropertiesTest::Record(int id, const JOYREGHWCONFIG& config, const char* oemName) {
    std::string lines = ConfigurationLine(id, config);
    if (oemName != nullptr) {
        lines += "\"Joystick" + std::to_string(id + 1) + "OEMName\"=\"" + oemName + "\"\n";
    }
    return lines;
}

void PropertiesTest::AddDevice(int id, const std::vector<joystick::Axis>& axes) {
    joystick::DeviceState state;
    joystick::SetDeviceName(state, "Probe stick");
    state.Of(joystick::Axis::X) = {true, 0, 1000, 500};
    state.Of(joystick::Axis::Y) = {true, 0, 1000, 500};
    for (joystick::Axis axis : axes) {
        state.Of(axis) = {true, 0, 1000, 500};
    }
    // The device has four buttons in every test, so a 2, 6 or 32 shown by a dialog comes from the
    // record.
    state.buttonCount = 4;
    ASSERT_TRUE(joystick::SimulatedDeviceFile::Create(
        joystick::SimulatedDeviceFile::DefaultFolder(), static_cast<UINT>(id), state));
}

std::string PropertiesTest::DriverExport() const {
    return Export(kDriverKey);
}

// Clears the flag left by an earlier call, broadcasts the mark and waits for it; whatever was sent
// before it has been counted by then.
int PropertiesTest::Announcements() {
    // Announcements arrive in the order they were sent.
    counter.markSeen = false;
    EXPECT_TRUE(BroadcastRegisteredMessage(driverChangeMessage, kEndMark, 0));
    EXPECT_TRUE(WaitFor([this] { return counter.markSeen; })) << "the end mark never came";
    return counter.count;
}

JOYREGHWCONFIG PropertiesTest::ExportedRecord(const std::string& key, int id) const {
    JOYREGHWCONFIG config{};
    const std::string text = DriverExport();
    const std::string header = std::string("[") + kDriverKey + "\\" + key + "]\n";
    const std::size_t section = text.find(header);
    const std::string name = "\"Joystick" + std::to_string(id + 1) + "Configuration\"=hex:";
    // A blank line ends a section. For the last section this may be npos, which then places no
    // upper limit on the value's position.
    const std::size_t sectionEnd = text.find("\n\n", section);
    const std::size_t value = text.find(name, section);
    if (section == std::string::npos || value == std::string::npos || value > sectionEnd) {
        ADD_FAILURE() << "no " << name << " in [" << key << "] of\n" << text;
        return config;
    }
    // Hex bytes, the lines joined by a backslash at their ends.
    std::vector<unsigned char> bytes;
    std::size_t at = value + name.size();
    // Reads two digits at a time, skipping commas: "0c,00" gives 12 and 0. A backslash jumps over
    // the line break and indentation to the next digits.
    while (at + 1 < text.size() && text[at] != '\n') {
        if (text[at] == '\\') {
            at = text.find_first_not_of(" \n", at + 1);
            continue;
        }
        if (text[at] == ',') {
            ++at;
            continue;
        }
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(at, 2), nullptr, 16)));
        at += 2;
    }
    EXPECT_EQ(bytes.size(), sizeof config);
    // The smaller size bounds the copy; after a short value the rest of the record stays zero.
    std::memcpy(&config, bytes.data(), std::min(bytes.size(), sizeof config));
    return config;
}
