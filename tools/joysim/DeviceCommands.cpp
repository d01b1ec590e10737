/*
 * Carries out the commands that create, alter and remove simulated devices, with the joystick ID
 * as the first word of each. A command parses all its words before it touches a device, so a usage
 * error changes nothing. Commands that alter an existing device hand Change a check and an edit,
 * which run together inside one update of the device file. Bad words end in kExitUsage; a missing
 * device, or one that cannot take the change, ends in kExitFailure.
 */
#include "tools/joysim/DeviceCommands.h"

#include <cstdio>
#include <string>

#include "platform/joystick/SimulatedDeviceFile.h"
#include "tools/joysim/Arguments.h"

namespace joysim {
namespace {

using joystick::DeviceState;
using joystick::SimulatedDeviceFile;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The ID word of a command; a usage failure when it is missing or bad.
std::optional<UINT> IdWord(const Words& words, const char* command, int& status) {
    // status is written only on failure, after the message has been printed, so the caller just
    // returns it.
    if (words.empty()) {
        status = Fail(kExitUsage, std::string(command) + " needs a joystick ID (0..15)");
        return std::nullopt;
    }
    const auto id = ParseId(words[0]);
    if (!id) {
        status = Fail(kExitUsage, "bad joystick ID " + Quoted(words[0]) + " (0..15)");
    }
    return id;
}

// Checks the change against the device's current state under its lock and applies it.
// check returns an error text (empty when the change applies).
int Change(UINT id, const std::function<std::string(const DeviceState&)>& check,
           const std::function<void(DeviceState&)>& apply) {
    auto file = SimulatedDeviceFile::Open(SimulatedDeviceFile::DefaultFolder(), id,
                                          SimulatedDeviceFile::Access::Write);
    if (!file) {
        return Fail(kExitFailure, "no simulated device at ID " + std::to_string(id));
    }
    std::string problem;
    // The check and the edit share one update, so no other command can alter the device between
    // them. When the check finds a problem, the edit is skipped and the state stays as it was.
    const bool updated = file->Update([&](DeviceState& state) {
        problem = check(state);
        if (problem.empty()) {
            apply(state);
        }
    });
    // Looked at before problem, because an empty problem alone does not prove that the change was
    // stored.
    if (!updated) {
        return Fail(kExitFailure,
                    "the simulated device at ID " + std::to_string(id) + " was removed meanwhile");
    }
    return problem.empty() ? kExitOk : Fail(kExitFailure, problem);
}

// Collects all the button numbers into one mask, so several buttons change in a single update and
// one bad number refuses the whole command.
int Buttons(const Words& words, const char* command, bool press) {
    int status = kExitUsage;
    const auto id = IdWord(words, command, status);
    if (!id) {
        return status;
    }
    if (words.size() < 2) {
        return Fail(kExitUsage, std::string(command) + " needs button numbers (1..32)");
    }
    std::uint32_t mask = 0;
    std::uint32_t highest = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto number = ParseInteger(words[i]);
        if (!number || *number < 1 || *number > joystick::kMaxReportedButtons) {
            return Fail(kExitUsage, "bad button number " + Quoted(words[i]) + " (1..32)");
        }
        // Button n is bit n - 1, so "1 3" gives mask 5. The range check above keeps the shift
        // within 32 bits, and a repeated number changes nothing.
        mask |= 1u << (*number - 1);
        // Only the highest number is compared with the device's button count: if that one exists,
        // the lower ones do too.
        highest = std::max(highest, static_cast<std::uint32_t>(*number));
    }
    return Change(
        *id,
        [&](const DeviceState& state) {
            return highest > state.buttonCount
                       ? "the device has " + std::to_string(state.buttonCount) + " buttons"
                       : std::string();
        },
        [&](DeviceState& state) {
            // Buttons outside the mask keep their state: with button 2 held (2), pressing 1 and 3
            // gives 7, and releasing them gives 2 again.
            state.buttons = press ? state.buttons | mask : state.buttons & ~mask;
        });
}

int Plugged(const Words& words, const char* command, bool plugged) {
    int status = kExitUsage;
    const auto id = IdWord(words, command, status);
    if (!id) {
        return status;
    }
    if (words.size() != 1) {
        return Fail(kExitUsage, std::string(command) + " takes only the joystick ID");
    }
    // There is nothing to check, so plugging in a device that is already plugged in succeeds too.
    return Change(
        *id, [](const DeviceState&) { return std::string(); },
        [&](DeviceState& state) { state.plugged = plugged; });
}

// The defaults for options that are not given. The name is filled in by AddCommand, as it depends
// on the ID.
struct AddOptions {
    std::string name;
    std::vector<joystick::Axis> axes{joystick::Axis::X, joystick::Axis::Y};
    std::uint32_t buttons = 4;
    bool hat = false;
    std::int32_t minimum = 0;
    std::int32_t maximum = 65535;
};

// Empty when the options are fine, else what is wrong.
std::string ParseAddOptions(const Words& words, AddOptions& options) {
    // Starts after the ID word. When an option is repeated, the later value wins.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view option = words[i];
        // The only option without a value, so it is dealt with before a value is asked for.
        if (option == "--hat") {
            options.hat = true;
            continue;
        }
        // Tested before the missing value, so an unknown last word is reported as unknown and not
        // as lacking a value.
        if (option != "--name" && option != "--axes" && option != "--buttons" &&
            option != "--range") {
            return "unknown option " + Quoted(option) + " for add";
        }
        if (i + 1 >= words.size()) {
            return std::string(option) + " needs a value";
        }
        // Steps over the value so that the loop does not read it as the next option. Whatever
        // follows counts as the value: "--name --hat" names the device "--hat".
        const std::string_view value = words[++i];
        if (option == "--name") {
            options.name = std::string(value);
        } else if (option == "--axes") {
            // A given list replaces the default X and Y instead of adding to them. An empty part,
            // as in "X,,Y", is a bad axis.
            options.axes.clear();
            for (std::string_view part : Split(value, ",")) {
                const auto axis = ParseAxis(part);
                if (!axis) {
                    return "bad axis " + Quoted(part) + " (X, Y, Z, R, U, V)";
                }
                options.axes.push_back(*axis);
            }
        } else if (option == "--buttons") {
            const auto count = ParseInteger(value);
            if (!count || *count < 0 || *count > joystick::kMaxReportedButtons) {
                return "bad button count " + Quoted(value) + " (0..32)";
            }
            options.buttons = static_cast<std::uint32_t>(*count);
        } else {
            const auto bounds = Split(value, ":");
            // The count is tested first, so bounds[1] is read only when it exists; "5" and "1:2:3"
            // both end up as a bad range.
            const auto low = bounds.size() == 2 ? ParseInteger(bounds[0]) : std::nullopt;
            const auto high = bounds.size() == 2 ? ParseInteger(bounds[1]) : std::nullopt;
            // With low below high, testing low against the 32-bit minimum and high against the
            // maximum keeps both within the casts below. "-100:100" passes; "5:5" does not.
            if (!low || !high || *low >= *high || *low < INT32_MIN || *high > INT32_MAX) {
                return "bad range " + Quoted(value) + " (MIN:MAX with MIN below MAX)";
            }
            options.minimum = static_cast<std::int32_t>(*low);
            options.maximum = static_cast<std::int32_t>(*high);
        }
    }
    return {};
}

}  // namespace

int AddCommand(const Words& words) {
    int status = kExitUsage;
    const auto id = IdWord(words, "add", status);
    if (!id) {
        return status;
    }
    AddOptions options;
    // Set before the options are parsed so that --name can replace it. Names count from one: ID 0
    // becomes "Simulated Joystick 1".
    options.name = "Simulated Joystick " + std::to_string(*id + 1);
    if (std::string problem = ParseAddOptions(words, options); !problem.empty()) {
        return Fail(kExitUsage, problem);
    }
    DeviceState state;
    joystick::SetDeviceName(state, options.name.c_str());
    // Added in 64 bits, as two large bounds would overflow 32. The default 0..65535 gives 32767.
    const auto middle =
        static_cast<std::int32_t>((std::int64_t{options.minimum} + options.maximum) / 2);
    // An axis listed twice is simply set twice to the same values.
    for (joystick::Axis axis : options.axes) {
        state.Of(axis) = {true, options.minimum, options.maximum, middle};
    }
    state.buttonCount = options.buttons;
    state.hasHat = options.hat;
    if (!SimulatedDeviceFile::Create(SimulatedDeviceFile::DefaultFolder(), *id, state)) {
        return Fail(kExitFailure, "cannot write the simulated device at ID " + std::to_string(*id));
    }
    return kExitOk;
}

int RemoveCommand(const Words& words) {
    int status = kExitUsage;
    const auto id = IdWord(words, "remove", status);
    if (!id) {
        return status;
    }
    // Extra words are refused, not ignored, so "remove 1 2" removes neither device.
    if (words.size() != 1) {
        return Fail(kExitUsage, "remove takes only the joystick ID");
    }
    if (!SimulatedDeviceFile::Remove(SimulatedDeviceFile::DefaultFolder(), *id)) {
        return Fail(kExitFailure, "no simulated device at ID " + std::to_string(*id));
    }
    return kExitOk;
}

// Works in three passes: parse every pair, check every pair against the device, then store them
// all. One bad pair therefore leaves all the axes where they were.
int SetCommand(const Words& words) {
    int status = kExitUsage;
    const auto id = IdWord(words, "set", status);
    if (!id) {
        return status;
    }
    if (words.size() < 2) {
        return Fail(kExitUsage, "set needs AXIS=VALUE pairs");
    }
    std::vector<std::pair<joystick::Axis, std::int32_t>> values;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Exactly one "=" is allowed: "X" gives one part and "X=1=2" three, and both are refused.
        const auto parts = Split(words[i], "=");
        const auto axis = parts.size() == 2 ? ParseAxis(parts[0]) : std::nullopt;
        const auto value = parts.size() == 2 ? ParseInteger(parts[1]) : std::nullopt;
        // Only the 32-bit range can be tested here; the axis's own limits are known once the
        // device is open.
        if (!axis || !value || *value < INT32_MIN || *value > INT32_MAX) {
            return Fail(kExitUsage, "bad axis value " + Quoted(words[i]) + " (like X=1000)");
        }
        values.emplace_back(*axis, static_cast<std::int32_t>(*value));
    }
    return Change(
        *id,
        [&](const DeviceState& state) {
            for (const auto& [axis, value] : values) {
                const joystick::AxisState& a = state.Of(axis);
                if (!a.present) {
                    return std::string("the device has no ") + AxisName(axis) + " axis";
                }
                // Both limits are themselves allowed values.
                if (value < a.minimum || value > a.maximum) {
                    return std::string(AxisName(axis)) + " ranges over " +
                           std::to_string(a.minimum) + ".." + std::to_string(a.maximum);
                }
            }
            return std::string();
        },
        [&](DeviceState& state) {
            // The pairs are stored in the order given, so for "X=1 X=2" the axis ends at 2.
            for (const auto& [axis, value] : values) {
                state.Of(axis).value = value;
            }
        });
}

int PressCommand(const Words& words) {
    return Buttons(words, "press", true);
}
int ReleaseCommand(const Words& words) {
    return Buttons(words, "release", false);
}

int HatCommand(const Words& words) {
    int status = kExitUsage;
    const auto id = IdWord(words, "hat", status);
    if (!id) {
        return status;
    }
    // A missing or extra word is treated like a bad direction. The result is in hundredths of a
    // degree: "left" gives 27000 and "90" gives 9000.
    const auto pov = words.size() == 2 ? ParseHat(words[1]) : std::nullopt;
    if (!pov) {
        return Fail(kExitUsage,
                    "hat needs one direction: centre, up, up-right, right, down-right, down, "
                    "down-left, left, up-left, or degrees 0..359");
    }
    return Change(
        *id,
        [](const DeviceState& state) {
            // A device without a hat refuses every direction, the centre included.
            return state.hasHat ? std::string() : std::string("the device has no hat");
        },
        [&](DeviceState& state) { state.pov = *pov; });
}

int PlugCommand(const Words& words) {
    return Plugged(words, "plug", true);
}
int UnplugCommand(const Words& words) {
    return Plugged(words, "unplug", false);
}

}  // namespace joysim
