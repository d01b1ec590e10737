#pragma once
// The details and properties dialogs' tests: a registry with chosen records, the contexts and
// types loaded as the controller list loads them, simulated joysticks with chosen axes, and a
// count of the driver's announcements.

#include <string>
#include <vector>

#include "platform/joystick/DeviceState.h"
#include "platform/ui/Wnd.h"
#include "tests/applet/AppletFixture.h"

// A top-level window that counts the driver's announcements it receives.
class AnnouncementCounter : public CWnd {
public:
    LRESULT OnDriverChange(WPARAM wParam, LPARAM lParam);
    int count = 0;
    // Set when the test's own end mark arrives: every announcement sent before it is in.
    bool markSeen = false;

protected:
    DECLARE_MESSAGE_MAP()
};

class PropertiesTest : public AppletTest {
public:
    // The "Joystick<n>Configuration" line of the record, and its "Joystick<n>OEMName" line.
    static std::string Record(int id, const JOYREGHWCONFIG& config, const char* oemName = nullptr);

protected:
    void SetUp() override;
    void TearDown() override;

    // The demo registry with the records (and vendor names) replaced, loaded into both
    // contexts and the type list.
    void Load(const std::string& currentSettingsLines);
    // A simulated joystick at the ID with X, Y and the axes given.
    void AddDevice(int id, const std::vector<joystick::Axis>& axes);
    // The driver key as `bcreg export` shows it: current and saved settings.
    std::string DriverExport() const;
    // The record of the ID in the exported key below the driver key ("CurrentJoystickSettings",
    // "JoystickSettings\\predef8", ...); all zeros with a failure when it is not there.
    JOYREGHWCONFIG ExportedRecord(const std::string& key, int id) const;
    // The announcements made so far, all of them in.
    int Announcements();

    AnnouncementCounter counter;
};
