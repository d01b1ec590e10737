#pragma once
// Two vendor models ship without a calibration step: their ranges are known, so assigning
// one of them writes a fixed calibration unless the joystick has saved settings of the type.

#include <string>

#include "platform/joystick/JoystickRecords.h"

// Writes the model's calibration into `config` when the type's key name names one of them;
// false (nothing written) for every other type.
bool ApplyFixedCalibration(const std::string& typeKeyName, JOYREGHWCONFIG& config);
