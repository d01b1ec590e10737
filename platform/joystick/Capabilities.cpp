/*
 * Builds a capability record in two layers: the driver part clears the whole record and writes the
 * key name, then the device part adds identity, axis ranges, flags and counts on top. The clearing
 * has to come first, because absent axes, the flags and the axis count are not set to zero again
 * but start from it. No state is kept between calls.
 */
#include "platform/joystick/Capabilities.h"

#include <algorithm>
#include <cstring>

#include "platform/joystick/AxisScaling.h"

namespace joystick {

void FillDriverCapabilities(JOYCAPSA& caps) {
    std::memset(&caps, 0, sizeof caps);
    // The copy stops one byte short, so the last byte keeps the zero from the memset as
    // terminator.
    std::strncpy(caps.szRegKey, kDriverKeyName, sizeof caps.szRegKey - 1);
}

void FillCapabilities(const DeviceState& device, JOYCAPSA& caps) {
    FillDriverCapabilities(caps);
    caps.wMid = device.vendor;
    caps.wPid = device.product;
    const std::size_t length = std::min(std::strlen(device.name.data()), sizeof caps.szPname - 1);
    std::memcpy(caps.szPname, device.name.data(), length);

    UINT* const ranges[kAxisCount][2] = {{&caps.wXmin, &caps.wXmax}, {&caps.wYmin, &caps.wYmax},
                                         {&caps.wZmin, &caps.wZmax}, {&caps.wRmin, &caps.wRmax},
                                         {&caps.wUmin, &caps.wUmax}, {&caps.wVmin, &caps.wVmax}};
    constexpr UINT kAxisCaps[kAxisCount] = {
        0, 0, JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU, JOYCAPS_HASV};
    // X and Y always have their range: a device without them reads them centred.
    caps.wXmax = kScaledMax;
    caps.wYmax = kScaledMax;
    for (int i = 0; i < kAxisCount; ++i) {
        if (!device.axes[i].present) {
            continue;
        }
        *ranges[i][1] = kScaledMax;
        // X and Y have no flag but still count: a device with X, Y and Z reports three axes and
        // only JOYCAPS_HASZ.
        caps.wCaps |= kAxisCaps[i];
        ++caps.wNumAxes;
    }
    if (device.hasHat) {
        caps.wCaps |= JOYCAPS_HASPOV | JOYCAPS_POV4DIR | JOYCAPS_POVCTS;
    }
    caps.wNumButtons = std::min<UINT>(device.buttonCount, kMaxReportedButtons);
    caps.wMaxButtons = kMaxReportedButtons;
    caps.wMaxAxes = kAxisCount;
    caps.wPeriodMin = kPeriodMin;
    caps.wPeriodMax = kPeriodMax;
}

}  // namespace joystick
