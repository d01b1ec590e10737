#pragma once
// The commands that create, change and remove simulated devices. Each takes the words after
// the command name and returns the exit status.

#include <string_view>
#include <vector>

namespace joysim {

using Words = std::vector<std::string_view>;

int AddCommand(const Words& words);
int RemoveCommand(const Words& words);
int SetCommand(const Words& words);
int PressCommand(const Words& words);
int ReleaseCommand(const Words& words);
int HatCommand(const Words& words);
int PlugCommand(const Words& words);
int UnplugCommand(const Words& words);

}  // namespace joysim
