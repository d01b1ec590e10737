#include "platform/registry/RegNames.h"

#include <algorithm>

namespace {
// A NUL would cut the name short in every C string that carries it on; the other control
// characters cannot be typed, shown or written back into a .reg file.
bool HasControlCharacter(std::string_view name) {
    return std::ranges::any_of(name, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}
}  // namespace

const char* KeyNameProblem(std::string_view name) {
    if (name.empty()) {
        return "empty key name";
    }
    if (name.size() > MaxKeyNameLength) {
        return "a key name is longer than 255 characters";
    }
    if (HasControlCharacter(name)) {
        return "a key name holds a control character";
    }
    return nullptr;
}

const char* ValueNameProblem(std::string_view name) {
    if (name.size() > MaxValueNameLength) {
        return "a value name is longer than 16383 characters";
    }
    if (HasControlCharacter(name)) {
        return "a value name holds a control character";
    }
    return nullptr;
}
