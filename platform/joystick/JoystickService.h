#pragma once
// The driver behind the joy* functions: one per process, started on first use. Every call
// holds one lock, so the timer thread and the UI thread may ask at the same time; the
// announcement of joyConfigChanged is made outside it.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/joystick/DeviceBackend.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickDriver.h"

namespace joystick {

class JoystickService {
public:
    static JoystickService& Instance();

    MMRESULT GetPosition(UINT id, JOYINFOEX* info);
    MMRESULT GetCapabilities(UINT_PTR id, JOYCAPSA* caps, UINT capsSize);
    MMRESULT ConfigChanged(DWORD flags);
    MMRESULT SetThreshold(UINT id, UINT threshold);

    void SetInstall(JoystickDriverInstall mode);
    void Restart();
    std::vector<JoystickSlot> Slots();
    std::vector<SkippedInputNode> Skipped();

private:
    struct Started;

    JoystickService();
    ~JoystickService();
    Started& Start();
    // Asks the backends in order; kind says which answered. node names its node, if any.
    Presence Find(UINT id, DeviceState& state, JoystickBackend& kind, std::string* node = nullptr);
    bool FindPlugged(UINT id, DeviceState& state);

    std::mutex mutex;
    JoystickDriverInstall install = JoystickDriverInstall::OnFirstUse;
    std::unique_ptr<Started> started;
};

}  // namespace joystick
