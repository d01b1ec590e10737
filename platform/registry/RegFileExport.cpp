/*
 * Writes registry values and key trees as REGEDIT4 text. ExportRegFile first finds how the key's
 * path is spelled in the store, opens it and lets AppendKey walk the tree: a [key] line, the key's
 * values, a blank line, then its sub-keys in the same way. FormatRegValue uses a quoted string or
 * dword: where that keeps type and bytes exactly, and hex otherwise. Failures are passed up as
 * they are, and the caller's text is replaced only when the whole export succeeded.
 */
#include <strings.h>

#include <algorithm>

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"

namespace {

// A line of hex data grows to at most 77 columns, 78 with its backslash, unless a long value name
// alone fills it.
constexpr std::size_t WrapColumn = 77;
constexpr DWORD MaxValueName = 16384;

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Text that reads back byte for byte from a quoted string.
bool IsPlainString(DWORD type, std::span<const BYTE> data) {
    // The parser adds one zero byte after quoted text, so the data must end in exactly that one.
    // Other REG_SZ data, such as text with an inner zero or a line break, is written as hex(1).
    if (type != REG_SZ || data.empty() || data.back() != 0) {
        return false;
    }
    return std::ranges::none_of(data.first(data.size() - 1),
                                [](BYTE b) { return b == 0 || b == '\n' || b == '\r'; });
}

// Lower-case hex digits, at least `width` of them.
std::string Hex(DWORD value, int width) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (int shift = 28; shift >= 0; shift -= 4) {
        // Leading zeros are dropped except within the last `width` digits: 0xA gives "0a" for
        // width 2 and "a" for width 1.
        if (!text.empty() || (value >> shift) != 0 || shift < width * 4) {
            text += Digits[(value >> shift) & 0xF];
        }
    }
    return text;
}

void AppendHex(std::string& out, std::string line, std::span<const BYTE> data) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Leaves room for two digits and a comma. A name too long for the line breaks it before
        // the first byte, which the parser accepts.
        if (line.size() + 3 > WrapColumn) {
            out += line + "\\\n";
            line = "  ";
        }
        line += Hex(data[i], 2);
        if (i + 1 < data.size()) {
            line += ',';
        }
    }
    out += line;
}

LONG OpenKey(HKEY parent, const std::string& path, HKEY& opened) {
    return RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &opened);
}

LONG ChildNames(HKEY key, std::vector<std::string>& names) {
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD size = sizeof name;
        const LONG result =
            RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) {
            return ERROR_SUCCESS;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        names.emplace_back(name, size);
    }
}

// `key` is open; `name` is its full name. Each sub-key is opened below its parent, so that
// the cost of a key does not grow with its depth.
LONG AppendKey(HKEY key, const std::string& name, std::string& text) {
    text += "[" + name + "]\n";
    std::vector<std::string> children;
    LONG result = AppendRegValues(key, text);
    if (result == ERROR_SUCCESS) {
        result = ChildNames(key, children);
    }
    text += "\n";
    for (const std::string& child : children) {
        if (result != ERROR_SUCCESS) {
            break;
        }
        HKEY sub = nullptr;
        result = OpenKey(key, child, sub);
        if (result == ERROR_SUCCESS) {
            std::string childName = name;
            childName += '\\';
            childName += child;
            result = AppendKey(sub, childName, text);
            RegCloseKey(sub);
        }
    }
    return result;
}

// The path as stored: each name spelled as its key was created.
LONG StoredPath(HKEY root, std::string_view path, std::string& stored) {
    stored.clear();
    // "software\app" becomes "Software\App" if the keys were created so: the path found so far is
    // opened and the next name is looked for among its children, ignoring case.
    while (!path.empty()) {
        const std::size_t slash = path.find('\\');
        const std::string wanted(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        HKEY key = nullptr;
        LONG result = OpenKey(root, stored, key);
        std::vector<std::string> children;
        if (result == ERROR_SUCCESS) {
            result = ChildNames(key, children);
            RegCloseKey(key);
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        const auto found = std::find_if(
            children.begin(), children.end(),
            [&](const std::string& c) { return strcasecmp(c.c_str(), wanted.c_str()) == 0; });
        if (found == children.end()) {
            return ERROR_FILE_NOT_FOUND;
        }
        stored += (stored.empty() ? "" : "\\") + *found;
    }
    return ERROR_SUCCESS;
}

}  // namespace

std::string FormatRegValue(std::string_view name, DWORD type, std::span<const BYTE> data) {
    std::string line = (name.empty() ? std::string("@") : Quoted(name)) + "=";
    if (IsPlainString(type, data)) {
        return line + Quoted(std::string_view(reinterpret_cast<const char*>(data.data()),
                                              data.size() - 1));
    }
    if (type == REG_DWORD && data.size() == 4) {
        // Bytes 10 00 00 00 give dword:00000010. The last byte is widened first, as shifting an
        // int by 24 could run into its sign bit.
        const DWORD number = data[0] | (data[1] << 8) | (data[2] << 16) | (DWORD{data[3]} << 24);
        return line + "dword:" + Hex(number, 8);
    }
    std::string out;
    // REG_DWORD data of other than four bytes ends up here too, as hex(4). Empty data leaves the
    // bare prefix.
    AppendHex(out, line + (type == REG_BINARY ? "hex:" : "hex(" + Hex(type, 1) + "):"), data);
    return out;
}

LONG AppendRegValues(HKEY key, std::string& text) {
    // Grown to the longest name only when a name does not fit.
    std::vector<char> name(256);
    // Never empty: a null buffer would only ask for the size.
    std::vector<BYTE> data(256);
    for (DWORD index = 0;;) {
        // Both sizes are input and output, so they are set again for each call.
        auto nameSize = static_cast<DWORD>(name.size());
        DWORD type = REG_NONE;
        auto dataSize = static_cast<DWORD>(data.size());
        const LONG result = RegEnumValueA(key, index, name.data(), &nameSize, nullptr, &type,
                                          data.data(), &dataSize);
        // ERROR_MORE_DATA does not tell which buffer was short. The name buffer is grown first,
        // once, and the same index read again; if that still fails, the data was short and
        // `dataSize` holds the size needed.
        if (result == ERROR_MORE_DATA && name.size() < MaxValueName + 1) {
            name.resize(MaxValueName + 1);
            continue;
        }
        if (result == ERROR_MORE_DATA) {
            data.resize(dataSize);
            continue;
        }
        if (result == ERROR_NO_MORE_ITEMS) {
            return ERROR_SUCCESS;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        text += FormatRegValue(std::string_view(name.data(), nameSize), type,
                               std::span<const BYTE>(data.data(), dataSize)) +
                "\n";
        ++index;
    }
}

LONG ExportRegFile(HKEY root, std::string_view key, std::string& text) {
    std::string body;
    // One snapshot: a tree that others change meanwhile is written as it was.
    const LONG result = RegReadTransaction([&] {
        std::string stored;
        HKEY open = nullptr;
        LONG found = StoredPath(root, key, stored);
        if (found == ERROR_SUCCESS) {
            found = OpenKey(root, stored, open);
        }
        if (found != ERROR_SUCCESS) {
            return found;
        }
        const LONG appended =
            AppendKey(open, RegRootName(root) + (stored.empty() ? "" : "\\" + stored), body);
        RegCloseKey(open);
        return appended;
    });
    if (result == ERROR_SUCCESS) {
        // Under this header the parser takes hex text as single bytes; under the version 5 one it
        // would convert it from UTF-16.
        text = "REGEDIT4\n\n" + body;
    }
    return result;
}
