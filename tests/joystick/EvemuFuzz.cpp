// Any text given to joysim replay: parsing and mapping never crash.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/joystick/EvdevMapping.h"
#include "platform/joystick/EvemuRecording.h"
#include "platform/joystick/NodeClassification.h"
#include "platform/joystick/PositionReading.h"

// Takes arbitrary bytes along the path of a replayed recording: parse, classify, map the events,
// then read one scaled position. Text the parser refuses, or a node that is no joystick, ends the
// run early, so the mapping sees only accepted input. No result is checked; getting to the end is
// the test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    joystick::EvemuRecording recording;
    std::string error;
    if (!joystick::ParseEvemu(input, recording, error) ||
        joystick::ClassifyNode(recording.capabilities) != joystick::NodeClass::Joystick) {
        return 0;
    }
    joystick::EvdevMapping mapping(recording.capabilities);
    for (const joystick::InputEvent& event : recording.events) {
        mapping.Feed(event);
    }
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    joystick::ReadPosition(mapping.State(), nullptr, 0, info);
    return 0;
}
