#pragma once
// The applet's test dialog open on a simulated stick at ID 0, in a private store and runtime
// folder, for the benchmarks and the process measurements.

#include <functional>
#include <memory>

#include "platform/joystick/DeviceState.h"

class CJoystickTestDlg;
class QWidget;

class BenchPanel {
public:
    // Starts the application (offscreen unless QT_QPA_PLATFORM says otherwise) and opens the
    // dialog modeless on a flight stick with every axis, a hat and 12 buttons.
    BenchPanel();
    ~BenchPanel();
    BenchPanel(const BenchPanel&) = delete;
    BenchPanel& operator=(const BenchPanel&) = delete;

    CJoystickTestDlg& Dialog() { return *dialog; }
    // Changes the simulated stick as joysim does.
    void Move(const std::function<void(joystick::DeviceState&)>& change);
    // Delivers queued events; the number of paints they made on the dialog's windows.
    int DeliverEvents();
    // Called for each paint on the dialog's windows, as Qt delivers it.
    void OnPaint(std::function<void(QWidget*)> observer);

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
    std::unique_ptr<CJoystickTestDlg> dialog;
};
