#pragma once
// The commands that move simulated devices over time: the demo and the replay of an evemu
// recording.

#include "tools/joysim/DeviceCommands.h"

namespace joysim {

int DemoCommand(const Words& words);
int ReplayCommand(const Words& words);

}  // namespace joysim
