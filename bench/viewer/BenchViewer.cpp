/*
 * Runs the viewer inside a benchmark process on its own configuration folder. The constructor
 * prepares the environment, registry and simulated stick before it creates the frame, so that the
 * frame starts on them. Select then drives the tree and returns the right pane's view, while Move
 * changes the stick through its device file. Results of window actions arrive through Qt's queue,
 * so start, selection and shutdown each pump it.
 */
#include "bench/viewer/BenchViewer.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "bench/common/BenchFolder.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/WinApp.h"
#include "viewer/JoyTreeView.h"
#include "viewer/MainFrame.h"
#include "viewer/PadscopeApp.h"

namespace {
void ImportDemoRegistry() {
    std::ifstream in(DEMO_REG_PATH);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<RegFileOperation> operations;
    RegFileError error;
    if (ParseRegFile(text.str(), operations, error)) {
        ApplyRegFile(operations, error);
    }
}
}  // namespace

// Qt needs argc and argv to stay valid as long as its application object, so they live here and
// not on the constructor's stack.
struct BenchViewer::Parts {
    BenchFolder folder{"viewer"};
    int argc = 1;
    // Twelve characters and the terminator make 13.
    char name[13] = "viewer-bench";
    char* argv[2] = {name, nullptr};
};

BenchViewer::BenchViewer() : parts(std::make_unique<Parts>()) {
    ::setenv("XDG_CONFIG_HOME", (parts->folder.Path() + "/config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Closed after XDG_CONFIG_HOME changes, so that the import below does not go to a store opened
    // earlier.
    RegCloseStore();
    RestartJoystickDriver();
    ImportDemoRegistry();
    joystick::DeviceState stick;
    joystick::SetDeviceName(stick, "Bench Flight Stick");
    for (joystick::Axis axis :
         {joystick::Axis::X, joystick::Axis::Y, joystick::Axis::Z, joystick::Axis::R}) {
        // 32767 is the middle of 0 to 65535, rounded down.
        stick.Of(axis) = {true, 0, 65535, 32767};
    }
    stick.buttonCount = 4;
    stick.hasHat = true;
    joystick::SimulatedDeviceFile::Create(joystick::SimulatedDeviceFile::DefaultFolder(), 0, stick);
    AfxWinInit(parts->argc, parts->argv);
    theApp.LoadAndCreateFrame();
    DeliverEvents();
}

// Parts is destroyed after this body, so the folder and argv outlast AfxWinTerm.
BenchViewer::~BenchViewer() {
    theApp.CloseAllDocuments();
    DeliverEvents();
    AfxWinTerm();
}

// Select(0, 1) takes the first device's second child. The pane is read after the events, when the
// selection has taken effect.
CWnd* BenchViewer::Select(int joystick, int record) {
    auto* frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    if (frame == nullptr) {
        return nullptr;
    }
    auto* tree = dynamic_cast<CJoyTreeView*>(
        CWnd::FromHandlePermanent(frame->splitter.GetPane(0, 0)->m_hWnd));
    CTreeCtrl& ctrl = tree->GetTreeCtrl();
    HTREEITEM entry = ctrl.GetChildItem(tree->devicesItem.Item());
    for (int i = 0; i < joystick && entry != nullptr; ++i) {
        entry = ctrl.GetNextSiblingItem(entry);
    }
    HTREEITEM item = entry;
    if (record >= 0) {
        item = ctrl.GetChildItem(entry);
        for (int i = 0; i < record && item != nullptr; ++i) {
            item = ctrl.GetNextSiblingItem(item);
        }
    }
    ctrl.SelectItem(item);
    DeliverEvents();
    CWnd* pane = frame->splitter.GetPane(0, 1);
    return pane != nullptr ? CWnd::FromHandlePermanent(pane->m_hWnd) : nullptr;
}

void BenchViewer::Move(const std::function<void(joystick::DeviceState&)>& change) {
    auto file =
        joystick::SimulatedDeviceFile::Open(joystick::SimulatedDeviceFile::DefaultFolder(), 0,
                                            joystick::SimulatedDeviceFile::Access::Write);
    if (file) {
        file->Update(change);
    }
}

void BenchViewer::DeliverEvents() {
    // Handling one event can post another, which a later round delivers; the fixed count keeps the
    // loop finite.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
