/*
 * Turns single command-line words into numbers, IDs, axes, flag masks and hat angles, and turns
 * axes and result codes back into names for messages. The parsers print nothing: they return
 * nullopt for a bad word and leave the caller to report it through Fail. ParseInteger and Split do
 * the groundwork for the others, and the name tables are searched without regard to case.
 */
#include "tools/joysim/Arguments.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace joysim {
namespace {

// Names are stored without the JOY_ prefix, because ParseFlags strips it before it searches.
struct NamedFlag {
    const char* name;
    DWORD value;
};

// Some values appear under two names, so RAWDATA and RETURNRAWDATA set the same bit.
constexpr NamedFlag kFlags[] = {
    {"RETURNX", JOY_RETURNX},
    {"RETURNY", JOY_RETURNY},
    {"RETURNZ", JOY_RETURNZ},
    {"RETURNR", JOY_RETURNR},
    {"RETURNU", JOY_RETURNU},
    {"RETURNV", JOY_RETURNV},
    {"RETURNPOV", JOY_RETURNPOV},
    {"RETURNBUTTONS", JOY_RETURNBUTTONS},
    {"RETURNRAWDATA", JOY_RETURNRAWDATA},
    {"RAWDATA", JOY_RETURNRAWDATA},
    {"RETURNPOVCTS", JOY_RETURNPOVCTS},
    {"POVCTS", JOY_RETURNPOVCTS},
    {"RETURNCENTERED", JOY_RETURNCENTERED},
    {"USEDEADZONE", JOY_USEDEADZONE},
    {"DEADZONE", JOY_USEDEADZONE},
    {"RETURNALL", JOY_RETURNALL},
    {"ALL", JOY_RETURNALL},
    {"CAL_READALWAYS", JOY_CAL_READALWAYS},
    {"CAL_READXYONLY", JOY_CAL_READXYONLY},
    {"CAL_READ3", JOY_CAL_READ3},
    {"CAL_READ4", JOY_CAL_READ4},
    {"CAL_READ5", JOY_CAL_READ5},
    {"CAL_READ6", JOY_CAL_READ6},
    {"CAL_READXONLY", JOY_CAL_READXONLY},
    {"CAL_READYONLY", JOY_CAL_READYONLY},
    {"CAL_READZONLY", JOY_CAL_READZONLY},
    {"CAL_READRONLY", JOY_CAL_READRONLY},
    {"CAL_READUONLY", JOY_CAL_READUONLY},
    {"CAL_READVONLY", JOY_CAL_READVONLY},
};

struct NamedDirection {
    const char* name;
    DWORD pov;
};

constexpr NamedDirection kDirections[] = {
    {"centre", JOY_POVCENTERED},
    {"center", JOY_POVCENTERED},
    {"up", 0},
    {"up-right", 4500},
    {"right", 9000},
    {"down-right", 13500},
    {"down", 18000},
    {"down-left", 22500},
    {"left", 27000},
    {"up-left", 31500},
};

// Indexed by the value of joystick::Axis, so the order must match that enum; ParseAxis casts the
// index straight back.
constexpr const char* kAxisNames[joystick::kAxisCount] = {"X", "Y", "Z", "R", "U", "V"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values other than EOF, which a plain char above 127
        // may give, hence the casts.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int Fail(int status, const std::string& text) {
    std::fprintf(stderr, "joysim: %s\n", text.c_str());
    return status;
}

// Any one of the separator characters ends a part, and empty parts are kept: "a||b" gives "a", ""
// and "b", and an empty text gives one empty part. The parts are views into text, so its
// characters must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find_first_of(separators);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + 1);
    }
}

// Takes the sign off first, then a 0x prefix, so "-0x10" is -16, while "010" is decimal 10. The
// whole word must be used up: "12a" fails, and so do a bare "0x" and a number too large for long
// long.
std::optional<long long> ParseInteger(std::string_view text) {
    int base = 10;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars takes a minus sign of its own: "--5" and "+-5" are no numbers.
    if (text.empty() || text.front() == '-' || error != std::errc() ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<UINT> ParseId(std::string_view text) {
    const auto value = ParseInteger(text);
    if (!value || *value < 0 || *value > 15) {
        return std::nullopt;
    }
    return static_cast<UINT>(*value);
}

std::optional<joystick::Axis> ParseAxis(std::string_view text) {
    for (int i = 0; i < joystick::kAxisCount; ++i) {
        if (EqualsIgnoringCase(text, kAxisNames[i])) {
            return static_cast<joystick::Axis>(i);
        }
    }
    return std::nullopt;
}

const char* AxisName(joystick::Axis axis) {
    return kAxisNames[static_cast<int>(axis)];
}

std::optional<DWORD> ParseFlags(std::string_view text) {
    DWORD flags = 0;
    for (std::string_view part : Split(text, "|,")) {
        // Numbers are tried before names, and both may be mixed: "RETURNX|0x80" combines the two.
        // An empty part is neither, so an empty text or a doubled separator fails.
        if (const auto number = ParseInteger(part)) {
            // Checked before the cast, which would otherwise silently drop the bits above 32.
            if (*number < 0 || *number > 0xFFFFFFFFLL) {
                return std::nullopt;
            }
            flags |= static_cast<DWORD>(*number);
            continue;
        }
        // A bare "JOY_" is left alone and then matches no name.
        if (part.size() > 4 && EqualsIgnoringCase(part.substr(0, 4), "JOY_")) {
            part.remove_prefix(4);
        }
        bool known = false;
        for (const NamedFlag& flag : kFlags) {
            if (EqualsIgnoringCase(part, flag.name)) {
                flags |= flag.value;
                known = true;
                break;
            }
        }
        if (!known) {
            return std::nullopt;
        }
    }
    return flags;
}

std::optional<DWORD> ParseHat(std::string_view text) {
    for (const NamedDirection& direction : kDirections) {
        if (EqualsIgnoringCase(text, direction.name)) {
            return direction.pov;
        }
    }
    double degrees = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), degrees);
    // The range test is written as a negation so that NaN, which from_chars accepts and which
    // fails every comparison, is refused as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(degrees >= 0 && degrees < 360)) {
        return std::nullopt;
    }
    // Rounding can reach a full turn: 359.999 becomes 36000, and the remainder brings it back to
    // 0, which is up. 45.5 gives 4550.
    return static_cast<DWORD>(std::lround(degrees * 100)) % 36000;
}

const char* ResultName(MMRESULT result) {
    switch (result) {
        case JOYERR_NOERROR:
            return "JOYERR_NOERROR";
        case JOYERR_PARMS:
            return "JOYERR_PARMS";
        case JOYERR_NOCANDO:
            return "JOYERR_NOCANDO";
        case JOYERR_UNPLUGGED:
            return "JOYERR_UNPLUGGED";
        default:
            return "unknown";
    }
}

}  // namespace joysim
