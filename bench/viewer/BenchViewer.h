#pragma once
// The viewer's frame on the demo registry with a still simulated flight stick at ID 0, in a
// private store and runtime folder, for the benchmarks and the process measurements.

#include <functional>
#include <memory>

#include "platform/joystick/DeviceState.h"

class CWnd;

class BenchViewer {
public:
    // Starts the application (offscreen unless QT_QPA_PLATFORM says otherwise) and the frame.
    BenchViewer();
    ~BenchViewer();
    BenchViewer(const BenchViewer&) = delete;
    BenchViewer& operator=(const BenchViewer&) = delete;

    // Selects a joystick's entry (record -1) or one of its record entries (0 capabilities,
    // 1 position, 2 configuration); the right pane's view afterwards.
    CWnd* Select(int joystick, int record);
    // Changes the simulated stick as joysim does.
    void Move(const std::function<void(joystick::DeviceState&)>& change);
    void DeliverEvents();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
