#pragma once
// The applet's dialog tests: a registry built from .reg text, simulated joysticks in the
// test's runtime folder, and ways into the modal windows the controller list opens.

#include <functional>
#include <string>

#include "platform/joystick/JoystickRecords.h"
#include "platform/ui/testing/UiTest.h"

class CControllerListDlg;
class QAction;
class QMenu;
class CDeviceSelectionDlg;

// HKEY_LOCAL_MACHINE\...\linuxjoy.drv, below which the driver keeps its settings.
inline constexpr char kDriverKey[] =
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
    "linuxjoy.drv";
inline constexpr char kOEMKey[] =
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaProperties\\PrivateProperties\\"
    "Joystick\\OEM";

class AppletTest : public UiTest {
public:
    // `"Joystick<id+1>Configuration"=hex:...` for the record.
    static std::string ConfigurationLine(int id, const JOYREGHWCONFIG& config);
    static JOYREGHWCONFIG Config(DWORD type, DWORD flags, DWORD buttons, DWORD usage);

protected:
    void SetUp() override;

    void ImportReg(const std::string& text);
    std::string DemoRegistry() const;
    // bcreg export of the key (empty when it does not exist).
    std::string Export(const std::string& key) const;
    // The configuration stored for the ID, read as the model reads it.
    JOYREGHWCONFIG StoredConfig(int id) const;

    // A two-axis, four-button simulated joystick at the ID; plugged or unplugged.
    void AddJoystick(int id);
    void SetPlugged(int id, bool plugged);

    // Runs `step` in the pop-up menu that `open` shows.
    void InPopupMenu(const std::function<void(QMenu&)>& step, const std::function<void()>& open);
    // Whether `open` shows a pop-up menu (closed again at once).
    bool ShowsMenu(const std::function<void()>& open);
    static QAction* MenuAction(QMenu& menu, const char* text);
    void InDeviceSelection(CControllerListDlg& list,
                           const std::function<void(CDeviceSelectionDlg&)>& step);
    // Picks the type list's row with the text as the user would.
    void PickType(CDeviceSelectionDlg& dialog, const std::string& text);
    // A key press on the control, as the keyboard delivers it.
    void PressKey(QWidget* widget, int qtKey, int modifiers = 0);
};
