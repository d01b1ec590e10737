/*
 * Opens the test dialog in a Qt application of its own and counts the paints that reach it. The
 * constructor closes the store and restarts the driver once the private folder is set, writes the
 * simulated stick, starts the application and only then creates the dialog. Afterwards a caller
 * changes the stick with Move, lets the dialog sample it, and calls DeliverEvents to get the
 * number of paints that followed. An event filter on the application does the counting and also
 * calls the observer.
 */
#include "bench/testpanel/BenchPanel.h"

#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "bench/common/BenchFolder.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/WinApp.h"
#include "shared/testpanel/JoystickTestDlg.h"
#include "shared/testpanel/TestPanelIds.h"

namespace {
// BC_BENCH_USE_RUNTIME: the devices of the caller's runtime folder instead of the still stick.
bool UseCallersRuntime() {
    // Only the presence of the variable counts; its value is not looked at, so 0 turns this on as
    // well.
    return ::getenv("BC_BENCH_USE_RUNTIME") != nullptr;
}

// Counts paints on the dialog and its children.
class PaintCounter : public QObject {
public:
    QWidget* dialog = nullptr;
    int paints = 0;
    std::function<void(QWidget*)> observer;

protected:
    // Installed on the application, it sees the events of all widgets, hence the ancestor test. It
    // runs before the widget handles its paint, and returning false lets the event go on to it.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && dialog != nullptr) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget != nullptr && (widget == dialog || dialog->isAncestorOf(widget))) {
                ++paints;
                if (observer) {
                    observer(widget);
                }
            }
        }
        return false;
    }
};
}  // namespace

// The folder comes first so that the environment is set before anything else is built. The
// argument array lives here because Qt keeps referring to argc and argv as long as the application
// exists.
struct BenchPanel::Parts {
    BenchFolder folder{"panel", UseCallersRuntime() ? BenchFolder::Runtime::Unchanged
                                                    : BenchFolder::Runtime::InFolder};
    int argc = 1;
    char name[12] = "panel-bench";
    char* argv[2] = {name, nullptr};
    PaintCounter counter;
};

BenchPanel::BenchPanel() : parts(std::make_unique<Parts>()) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RegCloseStore();
    RestartJoystickDriver();
    if (!UseCallersRuntime()) {
        joystick::DeviceState stick;
        joystick::SetDeviceName(stick, "Bench Flight Stick");
        for (joystick::Axis axis : {joystick::Axis::X, joystick::Axis::Y, joystick::Axis::Z,
                                    joystick::Axis::R, joystick::Axis::U, joystick::Axis::V}) {
            stick.Of(axis) = {true, 0, 65535, 32767};
        }
        stick.buttonCount = 12;
        stick.hasHat = true;
        joystick::SimulatedDeviceFile::Create(joystick::SimulatedDeviceFile::DefaultFolder(), 0,
                                              stick);
    }
    AfxWinInit(parts->argc, parts->argv);
    qApp->installEventFilter(&parts->counter);

    // The configuration has to describe the same stick as the simulated device above: four axes
    // beyond X and Y, a hat and 12 buttons.
    CContextInfo& stick = theApp.workingContext[0];
    stick.SetJoystickId(0);
    stick.config.hws.dwFlags =
        JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU | JOY_HWS_HASV | JOY_HWS_HASPOV;
    stick.config.hws.dwNumButtons = 12;
    stick.config.dwType = 8;
    dialog = std::make_unique<CJoystickTestDlg>(
        nullptr, stick,
        TestPanelSettings{{Deliverable::Applet, &theApp.typeList}, &AppletResourceModule()});
    dialog->Create(IDD_JOYSTICK_TEST, nullptr);
    dialog->ShowWindow(SW_SHOW);
    parts->counter.dialog = dialog->GetWidget();
    // Delivers the paints of opening the dialog now, so that they are not counted in the caller's
    // first DeliverEvents.
    DeliverEvents();
}

BenchPanel::~BenchPanel() {
    // The dialog and the filter go while the application still exists; AfxWinTerm comes last.
    dialog->DestroyWindow();
    dialog.reset();
    qApp->removeEventFilter(&parts->counter);
    AfxWinTerm();
}

void BenchPanel::Move(const std::function<void(joystick::DeviceState&)>& change) {
    auto file =
        joystick::SimulatedDeviceFile::Open(joystick::SimulatedDeviceFile::DefaultFolder(), 0,
                                            joystick::SimulatedDeviceFile::Access::Write);
    if (file) {
        file->Update(change);
    }
}

void BenchPanel::OnPaint(std::function<void(QWidget*)> observer) {
    parts->counter.observer = std::move(observer);
}

int BenchPanel::DeliverEvents() {
    const int before = parts->counter.paints;
    // Handling an event can post new ones, such as an update that leads to a paint; further rounds
    // pick these up, and the fixed number keeps the call bounded.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return parts->counter.paints - before;
}
