/*
 * These free functions forward to the process's one JoystickService and pass its answer back
 * unchanged, so argument checks, locking and the start on first use happen there. A mode given to
 * SetJoystickDriverInstall counts only at the next start; a driver already running has to go
 * through RestartJoystickDriver before it matters.
 */
#include "platform/joystick/Joystick.h"

#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/JoystickService.h"

using joystick::JoystickService;

MMRESULT joyGetPosEx(UINT joyId, JOYINFOEX* info) {
    return JoystickService::Instance().GetPosition(joyId, info);
}

MMRESULT joyGetDevCapsA(UINT_PTR joyId, JOYCAPSA* caps, UINT capsSize) {
    return JoystickService::Instance().GetCapabilities(joyId, caps, capsSize);
}

MMRESULT joyConfigChanged(DWORD flags) {
    return JoystickService::Instance().ConfigChanged(flags);
}

MMRESULT joySetThreshold(UINT joyId, UINT threshold) {
    return JoystickService::Instance().SetThreshold(joyId, threshold);
}

void SetJoystickDriverInstall(JoystickDriverInstall mode) {
    JoystickService::Instance().SetInstall(mode);
}

void RestartJoystickDriver() {
    JoystickService::Instance().Restart();
}

std::vector<JoystickSlot> ListJoystickSlots() {
    return JoystickService::Instance().Slots();
}

std::vector<SkippedInputNode> SkippedInputNodes() {
    return JoystickService::Instance().Skipped();
}
