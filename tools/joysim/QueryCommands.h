#pragma once
// The commands that ask the driver, as the system does, and watch its announcements.

#include "tools/joysim/DeviceCommands.h"

namespace joysim {

int ListCommand(const Words& words);
int CapsCommand(const Words& words);
int PosCommand(const Words& words);
int NotifyCommand(const Words& words);
int WatchCommand(const Words& words);

}  // namespace joysim
