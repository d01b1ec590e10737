/*
 * Reads an evemu text description into capabilities and a list of timed events. ParseEvemu hands
 * each line to one Parser, which cuts comments, picks a handler by the leading letter and writes
 * into the caller's recording; the first problem text stops the reading and is returned with its
 * line number. The Parser lives for the whole input because bit positions and event times carry
 * over from line to line. After the last line, Finish checks that the axis bits and the axis
 * descriptions agree.
 */
#include "platform/joystick/EvemuRecording.h"

#include <bitset>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

namespace joystick {
namespace {

// A carriage return is cut only at the end, where std::getline leaves it when lines end in CR LF.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The views point into the caller's text, so they are valid only as long as that line is. Blank
// text gives an empty list.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    while (true) {
        text = Trim(text);
        if (text.empty()) {
            return fields;
        }
        const std::size_t end = text.find_first_of(" \t");
        fields.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return fields;
        }
        text.remove_prefix(end);
    }
}

// The whole field has to be a number that fits T: an empty field, "12x" and an overflow all give
// nullopt. So does "0x10" in base 16, because std::from_chars takes no prefix and stops at the x.
template <typename T>
std::optional<T> Number(std::string_view field, int base) {
    T value{};
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), value, base);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

// "SECONDS[.FRACTION]" as microseconds: a decimal fraction of up to six digits, and seconds
// bounded so that the sum and the differences between events cannot overflow.
std::optional<std::int64_t> Microseconds(std::string_view field) {
    // This many seconds are 10^18 microseconds, below the 64-bit limit of about 9.2 * 10^18.
    constexpr std::int64_t kMaxSeconds = 1000000000000;
    const std::size_t dot = field.find('.');
    const std::string_view whole = field.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view{} : field.substr(dot + 1);
    const auto seconds = Number<std::int64_t>(whole, 10);
    // The sign is tested on the text because "-0.5" has whole seconds of 0, which no longer show
    // it. An empty whole part has already failed in Number, so front() has a character to read.
    if (!seconds || whole.front() == '-' || *seconds > kMaxSeconds || fraction.size() > 6 ||
        (dot != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    std::int64_t micros = 0;
    // Missing digits count as zeros on the right: the fraction of "1.5" is read as 500000, giving
    // 1500000 in all.
    for (std::size_t i = 0; i < 6; ++i) {
        const char digit = i < fraction.size() ? fraction[i] : '0';
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        micros = micros * 10 + (digit - '0');
    }
    return *seconds * 1000000 + micros;
}

constexpr std::int64_t kMaxGapUs = std::int64_t{24} * 60 * 60 * 1000000;

// Holds a reference to the recording, which must outlive it. Use a new Parser for each recording,
// since the offsets and times do not start over.
class Parser {
public:
    explicit Parser(EvemuRecording& target) : recording(target) {}

    // Empty when the line is fine, else what is wrong with it.
    std::string Line(std::string_view line) {
        // Cut before the blank test, so a line with only a comment passes as empty.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) {
            return {};
        }
        // The length is tested first, because the next test reads the second character.
        if (line.size() < 2 || line[1] != ':' || line[0] < 'A' || line[0] > 'Z') {
            return "expected a line of the form \"X: ...\"";
        }
        const std::string_view body = Trim(line.substr(2));
        switch (line[0]) {
            case 'N':
                // Takes the body as a whole instead of through Fields, so spaces inside a name
                // survive.
                recording.capabilities.name = std::string(body);
                return {};
            case 'I':
                return Ids(Fields(body));
            case 'P':
                return Properties(Fields(body));
            case 'B':
                return Bits(Fields(body));
            case 'A':
                return Absolute(Fields(body));
            case 'E':
                return Event(Fields(body));
            default:
                return {};  // LEDs, switches and the like do not matter here
        }
    }

    // Checks what only the whole file shows.
    std::string Finish() const {
        // Has to wait for the end, since an "A:" line may come after the "B:" line that sets its
        // bit. The reverse needs no check: an "A:" line sets the bit itself.
        for (unsigned code = 0; code < ABS_CNT; ++code) {
            if (recording.capabilities.absolute.test(code) && !described.test(code)) {
                char text[64];
                std::snprintf(text, sizeof text, "absolute axis 0x%02x has no \"A:\" line", code);
                return text;
            }
        }
        return {};
    }

private:
    std::string Ids(const std::vector<std::string_view>& fields) {
        std::uint16_t values[4];
        if (fields.size() != 4) {
            return "\"I:\" needs bus, vendor, product and version in hexadecimal";
        }
        // All four numbers are read before the first is stored, so a bad line leaves the earlier
        // identity as it was.
        for (std::size_t i = 0; i < 4; ++i) {
            const auto value = Number<std::uint16_t>(fields[i], 16);
            if (!value) {
                return "\"I:\" needs bus, vendor, product and version in hexadecimal";
            }
            values[i] = *value;
        }
        EvdevCapabilities& c = recording.capabilities;
        c.bustype = values[0];
        c.vendor = values[1];
        c.product = values[2];
        c.version = values[3];
        return {};
    }

    // Bytes of property bits; a description may spread them over several lines.
    std::string Properties(const std::vector<std::string_view>& fields) {
        for (std::string_view field : fields) {
            const auto byte = Number<std::uint8_t>(field, 16);
            if (!byte) {
                return "\"P:\" needs bytes in hexadecimal";
            }
            // The position runs on across fields and lines: after two bytes the next one starts at
            // bit 16. Set bits beyond the last known property are skipped without an error.
            for (unsigned bit = 0; bit < 8; ++bit, ++propertyOffset) {
                if ((*byte & (1u << bit)) != 0 && propertyOffset < INPUT_PROP_CNT) {
                    recording.capabilities.properties.set(propertyOffset);
                }
            }
        }
        return {};
    }

    std::string Bits(const std::vector<std::string_view>& fields) {
        const auto type = fields.empty() ? std::nullopt : Number<unsigned>(fields[0], 16);
        // Also guards the index below: bitOffset has EV_MAX + 1 entries.
        if (!type || *type > EV_MAX) {
            return "\"B:\" needs an event type and bytes in hexadecimal";
        }
        // Each event type has its own byte position, so several lines of one type join up even
        // with other types between them. In "01 00 02" the type is 1 and the second data byte has
        // bit 1 set, which gives code 1 * 8 + 1 = 9.
        std::size_t& offset = bitOffset[*type];
        for (std::size_t i = 1; i < fields.size(); ++i, ++offset) {
            const auto byte = Number<std::uint8_t>(fields[i], 16);
            if (!byte) {
                return "\"B:\" needs an event type and bytes in hexadecimal";
            }
            for (unsigned bit = 0; bit < 8; ++bit) {
                if ((*byte & (1u << bit)) != 0) {
                    SetBit(*type, offset * 8 + bit);
                }
            }
        }
        return {};
    }

    // Ignores types other than keys, relative and absolute axes, and codes past the end of a set,
    // where std::bitset::set would throw.
    void SetBit(unsigned type, std::size_t code) {
        EvdevCapabilities& c = recording.capabilities;
        if (type == EV_KEY && code < KEY_CNT) {
            c.keys.set(code);
        } else if (type == EV_REL && code < REL_CNT) {
            c.relative.set(code);
        } else if (type == EV_ABS && code < ABS_CNT) {
            c.absolute.set(code);
        }
    }

    std::string Absolute(const std::vector<std::string_view>& fields) {
        const char* const usage =
            "\"A:\" needs a code in hexadecimal, then minimum, maximum, fuzz, flat and "
            "optionally resolution";
        if (fields.size() != 5 && fields.size() != 6) {
            return usage;
        }
        const auto code = Number<unsigned>(fields[0], 16);
        // The last entry stays 0 when the line leaves out the resolution.
        std::int32_t values[5] = {0, 0, 0, 0, 0};
        if (!code || *code >= ABS_CNT) {
            return usage;
        }
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const auto value = Number<std::int32_t>(fields[i], 10);
            if (!value) {
                return usage;
            }
            values[i - 1] = *value;
        }
        if (values[1] < values[0]) {
            return "\"A:\" has a maximum below its minimum";
        }
        // Reached only after every check, so a faulty line changes nothing; a second line for the
        // same code replaces the first.
        AbsoluteAxisInfo& info = recording.capabilities.absoluteInfo[*code];
        info.minimum = values[0];
        info.maximum = values[1];
        info.fuzz = values[2];
        info.flat = values[3];
        info.resolution = values[4];
        // A description does not say where the axis rests; assume the middle.
        info.value = static_cast<std::int32_t>((std::int64_t{values[0]} + values[1]) / 2);
        // Set here too, so an axis counts as present even without a "B:" line.
        recording.capabilities.absolute.set(*code);
        described.set(*code);
        return {};
    }

    std::string Event(const std::vector<std::string_view>& fields) {
        const char* const usage =
            "\"E:\" needs seconds.microseconds, type and code in hexadecimal, and a value";
        if (fields.size() != 4) {
            return usage;
        }
        const auto time = Microseconds(fields[0]);
        const auto type = Number<std::uint16_t>(fields[1], 16);
        const auto code = Number<std::uint16_t>(fields[2], 16);
        const auto value = Number<std::int32_t>(fields[3], 10);
        if (!time || !type || !code || !value) {
            return usage;
        }
        // The first event defines time zero: events at 5.25 and 5.75 seconds are stored at 0 and
        // 500000 microseconds.
        if (recording.events.empty()) {
            firstTime = *time;
        }
        // Equal times are accepted, as the events of one packet often share a timestamp.
        if (*time < firstTime + lastOffset) {
            return "\"E:\" goes back in time";
        }
        // A recording is replayed in real time; a gap that long is a broken timestamp.
        if (*time - firstTime - lastOffset > kMaxGapUs) {
            return "\"E:\" comes more than a day after the event before it";
        }
        lastOffset = *time - firstTime;
        recording.events.push_back({lastOffset, *type, *code, *value});
        return {};
    }

    EvemuRecording& recording;
    // The next byte position for each event type, in bytes rather than bits.
    std::size_t bitOffset[EV_CNT] = {};
    // Counted in bits, unlike bitOffset.
    std::size_t propertyOffset = 0;
    // The axes that had an "A:" line, kept apart from the capability bits so that Finish can
    // compare the two.
    std::bitset<ABS_CNT> described;
    std::int64_t firstTime = 0;
    // Time of the latest event relative to firstTime, in microseconds.
    std::int64_t lastOffset = 0;
};

}  // namespace

bool ParseEvemu(std::istream& input, EvemuRecording& recording, std::string& error) {
    // Clears what an earlier parse left behind. After a failure the recording holds what was read
    // before the bad line, so use it only when the result is true.
    recording = EvemuRecording{};
    Parser parser(recording);
    std::string line;
    int number = 0;
    while (std::getline(input, line)) {
        // Blank and comment lines count too, so the number in the message matches the input.
        ++number;
        if (std::string problem = parser.Line(line); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    // This message carries no line number, because a missing line has none.
    if (std::string problem = parser.Finish(); !problem.empty()) {
        error = problem;
        return false;
    }
    return true;
}

bool LoadEvemuFile(const std::string& path, EvemuRecording& recording, std::string& error) {
    std::ifstream input(path);
    // When the file does not open, the recording keeps its old content, since only ParseEvemu
    // clears it.
    if (!input) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    return ParseEvemu(input, recording, error);
}

}  // namespace joystick
