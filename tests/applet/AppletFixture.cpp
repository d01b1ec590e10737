/*
 * Gives the applet tests a known start and ways to act on it: registry content from .reg text,
 * simulated joystick files, and steps that run inside menus and dialogs. SetUp comes first,
 * because it resets the library's global application object; ImportReg and AddJoystick then
 * provide what a dialog is to read. Steps for menus and windows are handed over before the call
 * that opens them, since that call may not return until the menu or window closes.
 */
#include "tests/applet/AppletFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "applet/ControllerListDlg.h"
#include "applet/DeviceSelectionDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/ResourceIds.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/RegFile.h"
#include "platform/ui/Wnd.h"
#include "shared/model/ContextInfo.h"
#include "shared/model/JoyContext.h"

// The variable is set before the base set-up, so it is in place for whatever that starts; the
// final 1 replaces a value inherited from the environment.
void AppletTest::SetUp() {
    ::setenv("BRINDLECRAFT_EVDEV", "0", 1);
    UiTest::SetUp();
    // The library's application object outlives the test: it starts as when just loaded,
    // nothing read yet.
    const CJoyContext unread(ModelSettings{Deliverable::Applet, &theApp.typeList});
    theApp.loadedContext.CopyFrom(unread);
    theApp.workingContext.CopyFrom(unread);
    theApp.typeList.Clear();
}

// Nothing is applied unless the whole text parses. A failed ASSERT leaves only this helper, so the
// calling test runs on with the failure recorded.
void AppletTest::ImportReg(const std::string& text) {
    std::vector<RegFileOperation> operations;
    RegFileError error;
    ASSERT_TRUE(ParseRegFile(text, operations, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(ApplyRegFile(operations, error), ERROR_SUCCESS) << error.reason;
}

std::string AppletTest::DemoRegistry() const {
    std::ifstream in(DEMO_REG_PATH);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the record's bytes in memory order, so on a little-endian machine a DWORD of 0x183 comes
// out as 83,01,00,00. ID 0 gives the name Joystick1Configuration.
std::string AppletTest::ConfigurationLine(int id, const JOYREGHWCONFIG& config) {
    std::string line = "\"Joystick" + std::to_string(id + 1) + "Configuration\"=hex:";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&config);
    for (std::size_t i = 0; i < sizeof(config); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof(hex), "%02x", bytes[i]);
        line += (i == 0 ? "" : ",") + std::string(hex);
    }
    return line + "\n";
}

// Fields not passed in stay zero through the value initialisation.
JOYREGHWCONFIG AppletTest::Config(DWORD type, DWORD flags, DWORD buttons, DWORD usage) {
    JOYREGHWCONFIG config{};
    config.dwType = type;
    config.hws.dwFlags = flags;
    config.hws.dwNumButtons = buttons;
    config.dwUsageSettings = usage;
    return config;
}

std::string AppletTest::Export(const std::string& key) const {
    HKEY root = nullptr;
    std::string path;
    std::string text;
    if (!SplitRegPath(key, root, path) || ExportRegFile(root, path, text) != ERROR_SUCCESS) {
        return {};
    }
    return text;
}

// Reads through a new entry on each call, so the result shows what is stored and not what the
// application's contexts hold. The ID has to be set before the read.
JOYREGHWCONFIG AppletTest::StoredConfig(int id) const {
    CContextInfo entry(ModelSettings{Deliverable::Applet, &theApp.typeList});
    entry.SetJoystickId(id);
    entry.ReadCurrentConfig();
    return entry.config;
}

void AppletTest::AddJoystick(int id) {
    joystick::DeviceState state;
    joystick::SetDeviceName(state, "Test stick");
    state.Of(joystick::Axis::X) = {true, 0, 1000, 500};
    state.Of(joystick::Axis::Y) = {true, 0, 1000, 500};
    state.buttonCount = 4;
    ASSERT_TRUE(joystick::SimulatedDeviceFile::Create(
        joystick::SimulatedDeviceFile::DefaultFolder(), static_cast<UINT>(id), state));
}

// Opens the file and does not create it, so AddJoystick must have run for this ID.
void AppletTest::SetPlugged(int id, bool plugged) {
    auto file = joystick::SimulatedDeviceFile::Open(joystick::SimulatedDeviceFile::DefaultFolder(),
                                                    static_cast<UINT>(id),
                                                    joystick::SimulatedDeviceFile::Access::Write);
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->Update([plugged](joystick::DeviceState& state) { state.plugged = plugged; }));
}

// Polls every 5 ms because a menu's own event loop can keep `open` from returning. The step
// therefore has to choose an entry or close the menu.
void AppletTest::InPopupMenu(const std::function<void(QMenu&)>& step,
                             const std::function<void()>& open) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && !ran) {
            // Marked and stopped before the step runs: a step that processes events could
            // otherwise let the timer start it a second time.
            ran = true;
            poll.stop();
            step(*menu);
        }
    });
    poll.start();
    open();
    poll.stop();
    EXPECT_TRUE(ran) << "no menu came up";
}

bool AppletTest::ShowsMenu(const std::function<void()>& open) {
    bool shown = false;
    QTimer::singleShot(0, qApp, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            menu->close();
        }
    });
    open();
    // Without a menu, `open` can return before the queued check has run. It is run here, because
    // it writes to the local `shown`.
    ProcessEvents();
    return shown;
}

// Compares the full text, including any & that marks a mnemonic. With no match it records a
// failure and returns null, which the caller must check before using the result.
QAction* AppletTest::MenuAction(QMenu& menu, const char* text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == QString::fromUtf8(text)) {
            return action;
        }
    }
    ADD_FAILURE() << "no menu item " << text;
    return nullptr;
}

void AppletTest::InDeviceSelection(CControllerListDlg& list,
                                   const std::function<void(CDeviceSelectionDlg&)>& step) {
    InWindow(
        "Device Selection",
        [&](CWnd& window) {
            // FromHandlePermanent finds only objects already attached to a window, so the cast
            // reaches the dialog object that the list itself created.
            auto* dialog = dynamic_cast<CDeviceSelectionDlg*>(CWnd::FromHandlePermanent(window));
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
        },
        [&] { Click(list, IDC_DEVICE_SELECTION); });
}

void AppletTest::PickType(CDeviceSelectionDlg& dialog, const std::string& text) {
    const int row = dialog.typeListBox.FindString(-1, text.c_str());
    ASSERT_NE(row, LB_ERR) << text;
    // FindString accepts a row that merely begins with the text, so the full row is compared as
    // well.
    ASSERT_EQ(dialog.typeListBox.GetText(row), text);
    dialog.typeListBox.SetCurSel(row);
    // SetCurSel sends no LBN_SELCHANGE, so the dialog is told by hand, as a user's click would do.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TYPE_LIST, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dialog.typeListBox.m_hWnd));
}

void AppletTest::PressKey(QWidget* widget, int qtKey, int modifiers) {
    // As the window system delivers it, so the modifier state follows the key.
    QTest::keyClick(widget, static_cast<Qt::Key>(qtKey),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
}
