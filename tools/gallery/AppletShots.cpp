/*
 * Stages the gallery's pictures by driving the applet's real dialogs. Each shot runs the
 * controller list modally and works from inside its loop: it first arms a waiter for the next
 * window or menu, then opens that one, and the waiter captures and closes it so that the nested
 * calls can return. The waiter has to be armed first, because the opening call may not return
 * until the window is closed. Test and calibration shots first replace a demo device with a still
 * one, and nothing here puts it back, so they stand last in the table.
 */
#include "tools/gallery/AppletShots.h"

#include <string>

#include <QMenu>
#include <QTimer>

#include "applet/ControllerListDlg.h"
#include "applet/DeviceSelectionDlg.h"
#include "applet/JoystickCalibrationDlg.h"
#include "applet/resources/ResourceIds.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "tools/gallery/GalleryScene.h"

namespace {
using Capture = std::function<void()>;

// The controller list up, with `step` run in its modal loop; `step` must leave it open.
void WithControllerList(const std::function<void(CControllerListDlg&)>& step) {
    // The step is queued before DoModal, which returns only after EndDialog. That wait also keeps
    // `list` and `step` alive for the lambda, which holds them by reference.
    CControllerListDlg list(nullptr);
    Later([&] {
        step(list);
        list.EndDialog(IDOK);
    });
    list.DoModal();
}

void ControllerList(const Capture& capture) {
    WithControllerList([&](CControllerListDlg&) { capture(); });
}

void ControllerMenu(const Capture& capture) {
    WithControllerList([&](CControllerListDlg& list) {
        WhenMenu([&](QMenu& menu) {
            capture();
            menu.close();
        });
        // The menu is asked for 60 pixels in from the row's left edge and at its bottom edge. The
        // rectangle is in the list's own coordinates, so the point is converted to screen
        // coordinates first.
        RECT row{};
        list.controllerList.GetItemRect(0, &row, 0);
        POINT at{row.left + 60, row.bottom};
        list.controllerList.ClientToScreen(&at);
        list.ShowContextMenu(CPoint(at.x, at.y));
    });
}

void DeviceSelection(const Capture& capture) {
    WithControllerList([&](CControllerListDlg& list) {
        // The command message does what pressing Cancel does, so the dialog ends by its normal
        // path and RunDeviceSelection returns to the step.
        WhenWindow("Device Selection", [&](CWnd& dialog) {
            capture();
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        list.RunDeviceSelection();
    });
}

// The window with the title over the list, opened by `open` on the list's current joystick
// after the row of the joystick ID (zero-based) has been made current.
void OverList(const Capture& capture, const char* title, int joystick,
              void (CControllerListDlg::*open)()) {
    WithControllerList([&](CControllerListDlg& list) {
        // Column 1 holds the number counted from one, so joystick 2 is looked for as "3". If no
        // row matches, the current row stays as it was.
        for (int row = 0; row < list.controllerList.GetItemCount(); ++row) {
            if (list.controllerList.GetItemText(row, 1) == std::to_string(joystick + 1)) {
                list.SelectRow(row);
            }
        }
        WhenWindow(title, [&](CWnd& dialog) {
            capture();
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        (list.*open)();
    });
}

void DeviceDetails(const Capture& capture) {
    OverList(capture, "Device Details", 0, &CControllerListDlg::RunDetails);
}

void JoystickProperties(const Capture& capture) {
    OverList(capture, "Joystick Properties", 0, &CControllerListDlg::RunProperties);
}

void GamepadProperties(const Capture& capture) {
    // ID 2 is the demo gamepad, the same one that GamepadTest holds still as "Joystick 3".
    OverList(capture, "Gamepad Properties", 2, &CControllerListDlg::RunProperties);
}

void AboutBox(const Capture& capture) {
    WithControllerList([&](CControllerListDlg& list) {
        WhenWindow("About Stickbay", [&](CWnd& about) {
            capture();
            about.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        list.ShowAboutBox();
    });
}
// Replaces a demo device with one that holds still in a telling position: the demo leaves a
// replaced device alone.
void HoldStill(UINT id, const char* name, bool stick) {
    using joystick::Axis;
    joystick::DeviceState state;
    joystick::SetDeviceName(state, name);
    // The stick gets all four axes, the gamepad only X and Y; the others keep their default state.
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z, Axis::R}) {
        if (stick || axis == Axis::X || axis == Axis::Y) {
            state.Of(axis) = {true, 0, 65535, 32767};
        }
    }
    // Both devices are well off the middle value 32767, in opposite directions: the stick's X of
    // 52000 lies above it and its Y of 18000 below, while the gamepad has 12000 and 50000.
    state.Of(Axis::X).value = stick ? 52000 : 12000;
    state.Of(Axis::Y).value = stick ? 18000 : 50000;
    if (stick) {
        state.Of(Axis::Z).value = 20000;
        state.Of(Axis::R).value = 45000;
        state.hasHat = true;
        // Hat positions count in hundredths of a degree clockwise from forward, so 9000 is 90
        // degrees, to the right.
        state.pov = 9000;
    }
    state.buttonCount = 4;
    // One bit for each button, the lowest for button 1: 0x2 holds button 2 and 0x1 holds button 1.
    state.buttons = stick ? 0x2 : 0x1;
    joystick::SimulatedDeviceFile::Create(joystick::SimulatedDeviceFile::DefaultFolder(), id,
                                          state);
}

// The test dialog on the joystick, captured once a few samples have shown its state.
void TestDialog(int joystickId, const char* title, const Capture& capture) {
    WithControllerList([&](CControllerListDlg& list) {
        WhenWindow(title, [&](CWnd& dialog) {
            // The waiter fires as soon as the window is visible, which can be before it has read
            // the device, so the capture waits another 400 ms. The dialog stays open until the
            // message below closes it.
            QTimer::singleShot(400, [&] {
                capture();
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
        });
        // The joystick is set directly, without going through a row as OverList does, so the ID is
        // zero-based here while the title counts from one.
        list.selectedJoystick = joystickId;
        list.RunTest();
    });
}

// The calibration wizard on the demo flight stick, moved on with Next until it shows the step.
void Calibration(const Capture& capture, CalibrationStep shown) {
    // The device must be in place before the list and the wizard open, and its button is released
    // in a second write because HoldStill always presses one.
    HoldStill(0, "Brindlecraft Demo Flight Stick", true);
    // Released, so no button confirms a step while the picture is taken.
    if (auto file =
            joystick::SimulatedDeviceFile::Open(joystick::SimulatedDeviceFile::DefaultFolder(), 0,
                                                joystick::SimulatedDeviceFile::Access::Write)) {
        file->Update([](joystick::DeviceState& state) { state.buttons = 0; });
    }
    WithControllerList([&](CControllerListDlg& list) {
        WhenWindow("Joystick 1 Calibration", [&](CWnd& window) {
            // If the window is not the wizard's class, the cast gives null and the loop is
            // skipped, but the picture is still taken.
            auto* dialog =
                dynamic_cast<CJoystickCalibrationDlg*>(CWnd::FromHandlePermanent(window));
            // At most 16 moves, so a step that never comes up cannot hang the run; for StickCentre
            // the loop ends without a move if the wizard already shows it.
            for (int i = 0; dialog != nullptr && dialog->step != shown && i < 16; ++i) {
                dialog->OnNext();
            }
            // Gives the wizard 300 ms of its event loop to show the step it was moved to.
            QTimer::singleShot(300, [&] {
                capture();
                window.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            });
        });
        list.selectedJoystick = 0;
        list.RunCalibration();
    });
}

void CalibrationFirstStep(const Capture& capture) {
    Calibration(capture, CalibrationStep::StickCentre);
}

void CalibrationThrottle(const Capture& capture) {
    Calibration(capture, CalibrationStep::ThrottleRange);
}

void CalibrationDone(const Capture& capture) {
    Calibration(capture, CalibrationStep::Done);
}

void FlightStickTest(const Capture& capture) {
    HoldStill(0, "Brindlecraft Demo Flight Stick", true);
    TestDialog(0, "Joystick 1 Test", capture);
}

void GamepadTest(const Capture& capture) {
    HoldStill(2, "Brindlecraft Demo Gamepad", false);
    TestDialog(2, "Joystick 3 Test", capture);
}
}  // namespace

const std::vector<GalleryShot>& AppletShots() {
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid. Pictures are made in this order.
    static const std::vector<GalleryShot> shots = {
        {"controller-list", "The controller list with the demo controllers", ControllerList},
        {"controller-menu", "The pop-up menu of a row", ControllerMenu},
        {"device-selection", "Device Selection over the controller list", DeviceSelection},
        {"device-details", "Device Details of the demo flight stick", DeviceDetails},
        {"joystick-properties", "Joystick Properties of the demo flight stick", JoystickProperties},
        {"gamepad-properties", "Gamepad Properties of the demo gamepad", GamepadProperties},
        {"about-box", "The About box", AboutBox},
        {"test-flight-stick",
         "Test on the demo flight stick: moved off centre, button 2 held, hat right",
         FlightStickTest},
        {"test-gamepad", "Test on the demo gamepad, button 1 held", GamepadTest},
        {"calibration-first-step", "Calibration of the demo flight stick: its first step",
         CalibrationFirstStep},
        {"calibration-throttle", "Calibration: the throttle step", CalibrationThrottle},
        {"calibration-done", "Calibration: the done page, ready to Finish", CalibrationDone},
    };
    return shots;
}
