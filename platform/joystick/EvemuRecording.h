#pragma once
// evemu's text format: a device description ("N:" name, "I:" ids, "P:" properties, "B:" event
// code bits, "A:" absolute axes) and optionally a recording of its events ("E:" lines with
// timestamps, at most a day apart). "#" starts a comment.

#include <istream>
#include <string>
#include <vector>

#include "platform/joystick/EvdevCapabilities.h"

namespace joystick {

struct EvemuRecording {
    EvdevCapabilities capabilities;
    std::vector<InputEvent> events;  // in file order; times relative to the first event
};

// False with "line N: what is wrong" in error; the recording is then incomplete.
bool ParseEvemu(std::istream& input, EvemuRecording& recording, std::string& error);
bool LoadEvemuFile(const std::string& path, EvemuRecording& recording, std::string& error);

}  // namespace joystick
