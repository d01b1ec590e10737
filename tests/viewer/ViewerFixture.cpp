#include "ViewerFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"
#include "viewer/PadscopeApp.h"

namespace {
std::string DemoRegistry() {
    std::ifstream in(DEMO_REG_PATH);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char* kSettingsKey =
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
    "linuxjoy.drv\\CurrentJoystickSettings]\n";
}  // namespace

void ViewerTest::ImportRegText(const std::string& text) {
    RegSetProcessReadOnly(FALSE);
    std::vector<RegFileOperation> operations;
    RegFileError error;
    ASSERT_TRUE(ParseRegFile(text, operations, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(ApplyRegFile(operations, error), ERROR_SUCCESS) << error.reason;
}

std::string ViewerTest::JoystickValues(int id, DWORD flags, DWORD type,
                                       const std::string& vendorKey) {
    // 28 words: flags, buttons, usage, 18 axis words, 4 POV words, calibration flags, type,
    // reserved.
    DWORD words[28] = {};
    words[0] = flags;
    words[1] = 4;
    words[2] = 0x2;
    words[26] = type;
    std::string text = "\"Joystick" + std::to_string(id + 1) + "Configuration\"=hex:";
    for (int i = 0; i < 28; ++i) {
        for (int b = 0; b < 4; ++b) {
            char byte[4];
            std::snprintf(byte, sizeof byte, "%02x", (words[i] >> (8 * b)) & 0xFF);
            text += byte;
            if (i != 27 || b != 3) {
                text += ",";
            }
        }
    }
    text += "\n";
    if (!vendorKey.empty()) {
        text += "\"Joystick" + std::to_string(id + 1) + "OEMName\"=\"" + vendorKey + "\"\n";
    }
    return text;
}

void ViewerTest::SetUp() {
    ::setenv("BRINDLECRAFT_EVDEV", "0", 1);
    UiTest::SetUp();
    folder = std::filesystem::path(RuntimeFolder()).parent_path() / "viewer";
    std::filesystem::create_directories(folder);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    ImportRegText(DemoRegistry());
    // Joystick 5 of a listed vendor type (a gamepad by its flags), 6 of the listed type whose
    // icon file does not exist, 7 of a type the registry does not list.
    ImportRegText(std::string("REGEDIT4\n\n") + kSettingsKey +
                  JoystickValues(4, 0x20, 12, "BrindlecraftPadLite") +
                  JoystickValues(5, 0x3, 12, "BrindlecraftPilotPro") +
                  JoystickValues(6, 0, 12, "BrindlecraftGone"));
    ASSERT_TRUE(theApp.LoadAndCreateFrame());
    ProcessEvents();
}

void ViewerTest::TearDown() {
    theApp.CloseAllDocuments();
    theApp.typeList.Clear();
    UiTest::TearDown();
    RegSetProcessReadOnly(FALSE);
}

CMainFrame& ViewerTest::Frame() {
    auto* frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    EXPECT_NE(frame, nullptr);
    return *frame;
}

CJoyTreeView& ViewerTest::Tree() {
    auto* tree = dynamic_cast<CJoyTreeView*>(
        CWnd::FromHandlePermanent(Frame().splitter.GetPane(0, 0)->m_hWnd));
    EXPECT_NE(tree, nullptr);
    return *tree;
}

HTREEITEM ViewerTest::JoystickEntry(int joystick) {
    CTreeCtrl& tree = TreeCtrl();
    HTREEITEM entry = tree.GetChildItem(tree.GetChildItem(tree.GetRootItem()));
    for (int i = 0; i < joystick && entry != nullptr; ++i) {
        entry = tree.GetNextSiblingItem(entry);
    }
    return entry;
}

HTREEITEM ViewerTest::RecordEntry(int joystick, int record) {
    CTreeCtrl& tree = TreeCtrl();
    HTREEITEM entry = tree.GetChildItem(JoystickEntry(joystick));
    for (int i = 0; i < record && entry != nullptr; ++i) {
        entry = tree.GetNextSiblingItem(entry);
    }
    return entry;
}

void ViewerTest::Select(HTREEITEM item) {
    ASSERT_NE(item, nullptr);
    TreeCtrl().SelectItem(item);
    ProcessEvents();
}

CWnd* ViewerTest::RightPane() {
    CWnd* pane = Frame().splitter.GetPane(0, 1);
    return pane != nullptr ? CWnd::FromHandlePermanent(pane->m_hWnd) : nullptr;
}

std::string ViewerTest::Title() {
    return Frame().GetWindowText();
}
