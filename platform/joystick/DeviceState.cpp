/*
 * Stores a device name that always ends in NUL: 63 characters at most, empty for null.
 */
#include "platform/joystick/DeviceState.h"

#include <cstring>

namespace joystick {

void SetDeviceName(DeviceState& state, const char* text) {
    state.name.fill('\0');
    if (text != nullptr) {
        std::strncpy(state.name.data(), text, state.name.size() - 1);
    }
}

}  // namespace joystick
