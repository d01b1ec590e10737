/*
 * Recognises two models by a case-sensitive search in the type's key name and writes constant
 * ranges for them.
 */
#include "applet/FixedCalibration.h"

namespace {
struct Calibration {
    DWORD centreR;
    DWORD maximumR;
};

// X, Y and Z run from 0 to 255 with centre 127; only R differs by model. U and V stay zero and are
// not flagged as calibrated.
void Write(const Calibration& calibration, JOYREGHWCONFIG& config) {
    JOYRANGE& range = config.hwv.jrvHardware;
    range.jpMin = JOYPOS{};
    range.jpCenter = JOYPOS{127, 127, 127, calibration.centreR, 0, 0};
    range.jpMax = JOYPOS{255, 255, 255, calibration.maximumR, 0, 0};
    config.hwv.dwCalFlags = JOY_ISCAL_XY | JOY_ISCAL_Z | JOY_ISCAL_R | JOY_ISCAL_POV;
}
}  // namespace

bool ApplyFixedCalibration(const std::string& typeKeyName, JOYREGHWCONFIG& config) {
    if (typeKeyName.find("Vortexline") != std::string::npos) {
        Write({127, 255}, config);
        return true;
    }
    if (typeKeyName.find("Rattlewing") != std::string::npos) {
        Write({31, 63}, config);
        return true;
    }
    return false;
}
