/*
 * Parses .reg text into a list of operations without touching the registry. ParseRegFile converts
 * the input to UTF-8, and CRegFileParser splits it into lines and goes through them once: a [key]
 * line sets the current key, and the value lines after it take their root and key from it. The
 * parsing methods consume `rest` from the front and return false after Fail has recorded line and
 * reason, so the first error ends the run. Only hex data may go on over several lines. The
 * caller's operations are replaced only after the whole text was accepted.
 */
#include <strings.h>

#include <algorithm>
#include <initializer_list>

#include "platform/registry/RegFile.h"
#include "platform/registry/RegNames.h"

namespace {

constexpr std::string_view Header4 = "REGEDIT4";
constexpr std::string_view Header5 = "Windows Registry Editor Version 5.00";

// `c` must be a code point up to 0x10FFFF and no surrogate, as Utf16ToUtf8 ensures. U+20AC takes
// the third form: E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Little-endian UTF-16 to UTF-8; unpaired surrogates and a dangling byte become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes) {
    constexpr char32_t Replacement = 0xFFFD;
    std::string out;
    const auto unit = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    std::size_t i = 0;
    // Stops before a dangling last byte, since `unit` reads two.
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step skips the
            // second half of the pair.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = Replacement;
        }
        AppendUtf8(out, c);
    }
    if (i < bytes.size()) {
        AppendUtf8(out, Replacement);
    }
    return out;
}

std::string DecodeFile(std::string_view text) {
    // A byte-order mark must go before parsing, or the first line would not match a header. Text
    // without one is taken as it is.
    if (text.starts_with("\xFF\xFE")) {
        return Utf16ToUtf8(text.substr(2));
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    return std::string(text);
}

// The lines are views into `text`, which must outlive them. A final line end adds no empty line:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length is compared first because a view need not end in a zero byte that would stop
    // strncasecmp.
    return text.size() >= prefix.size() &&
           strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Control characters as \xNN, so that an error message shows what the file holds.
std::string Printable(std::string_view text) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A tab becomes \x09. Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable.
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += Digits[byte >> 4];
            out += Digits[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Returns the first problem of the path, or null if there is none. An empty key, the root itself,
// passes. Under HKEY_CLASSES_ROOT the path a\b counts as four levels.
const char* KeyPathProblem(HKEY root, std::string_view key) {
    // HKEY_CLASSES_ROOT is two levels down.
    std::size_t levels = root == HKEY_CLASSES_ROOT ? 2 : 0;
    while (!key.empty()) {
        const std::size_t slash = key.find('\\');
        if (const char* problem = KeyNameProblem(key.substr(0, slash))) {
            return problem;
        }
        if (++levels > MaxKeyDepth) {
            return "more than 512 levels of keys";
        }
        key = slash == std::string_view::npos ? std::string_view{} : key.substr(slash + 1);
    }
    return nullptr;
}

// Reads the file line by line; `rest` is what is left of the current line.
class CRegFileParser {
public:
    // Keeps views and references, not copies: the text, `parsed` and `failure` must outlive the
    // parser.
    CRegFileParser(std::string_view text, std::vector<RegFileOperation>& parsed,
                   RegFileError& failure)
        : lines(SplitLines(text)), operations(parsed), error(failure) {}

    bool Run() {
        if (lines.empty() || !IsHeader(lines.front())) {
            return Fail("the file does not start with REGEDIT4 or " + std::string(Header5));
        }
        version5 = lines.front().starts_with(Header5);
        // Starts after the header. ParseHex moves `index` on over continuation lines, so they are
        // not parsed again as lines of their own.
        for (index = 1; index < lines.size(); ++index) {
            rest = lines[index];
            SkipSpace();
            if (AtEnd()) {
                continue;
            }
            const bool parsed = rest.front() == '[' ? ParseKey()
                                : rest.front() == '"' || rest.front() == '@'
                                    ? ParseValue()
                                    : Fail("expected a [key], a value or a comment");
            if (!parsed) {
                return false;
            }
        }
        return true;
    }

private:
    static bool IsHeader(std::string_view line) {
        return std::ranges::any_of(std::initializer_list<std::string_view>{Header4, Header5},
                                   [line](std::string_view header) {
                                       return line.starts_with(header) &&
                                              IsBlank(line.substr(header.size()));
                                   });
    }

    bool Fail(std::string reason) {
        // `index` counts from 0, error lines from 1. Inside continued hex data the line given is
        // the one where parsing stopped, not the one where the value began.
        error = {static_cast<int>(index + 1), std::move(reason)};
        return false;
    }

    void SkipSpace() {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
            rest.remove_prefix(1);
        }
    }

    bool AtEnd() const { return rest.empty() || rest.front() == ';'; }

    bool ParseKey() {
        rest.remove_prefix(1);
        // The last ']' closes the name, so a key name may hold brackets itself: [HKLM\a[1]] names
        // the key a[1].
        const std::size_t close = rest.rfind(']');
        if (close == std::string_view::npos) {
            return Fail("missing ']' after the key name");
        }
        std::string_view path = rest.substr(0, close);
        rest.remove_prefix(close + 1);
        SkipSpace();
        if (!AtEnd()) {
            return Fail("unexpected text after ']'");
        }
        const bool deleting = path.starts_with('-');
        if (deleting) {
            path.remove_prefix(1);
        }
        RegFileOperation operation;
        operation.line = static_cast<int>(index + 1);
        operation.action = deleting ? RegFileAction::DeleteKey : RegFileAction::CreateKey;
        if (!SplitRegPath(path, operation.root, operation.key)) {
            // SplitRegPath fails for two reasons; trying the part before the first backslash alone
            // tells an unknown root from an empty key name.
            std::string rootOnly;
            HKEY root = nullptr;
            return SplitRegPath(path.substr(0, path.find('\\')), root, rootOnly)
                       ? Fail("empty key name in '" + Printable(path) + "'")
                       : Fail("unknown root key in '" + Printable(path) + "'");
        }
        if (deleting && operation.key.empty()) {
            return Fail("a root key cannot be deleted");
        }
        if (const char* problem = KeyPathProblem(operation.root, operation.key)) {
            return Fail(std::string(problem) + " in '" + Printable(path) + "'");
        }
        // Copied before the move below empties `operation`. A deleted key is remembered too, so
        // that values after it can be refused.
        current = operation;
        haveKey = true;
        operations.push_back(std::move(operation));
        return true;
    }

    bool ParseValue() {
        if (!haveKey) {
            return Fail("a value before the first [key]");
        }
        if (current.action == RegFileAction::DeleteKey) {
            return Fail("a value below a deleted key");
        }
        RegFileOperation operation;
        operation.line = static_cast<int>(index + 1);
        operation.root = current.root;
        operation.key = current.key;
        // @ stands for the default value, which is kept as an empty name.
        if (rest.front() == '@') {
            rest.remove_prefix(1);
        } else if (!ParseQuoted(operation.valueName)) {
            return false;
        }
        if (const char* problem = ValueNameProblem(operation.valueName)) {
            return Fail(problem);
        }
        SkipSpace();
        if (rest.empty() || rest.front() != '=') {
            return Fail("expected '=' after the value name");
        }
        rest.remove_prefix(1);
        SkipSpace();
        if (!ParseData(operation)) {
            return false;
        }
        SkipSpace();
        if (!AtEnd()) {
            return Fail("unexpected text after the value");
        }
        operations.push_back(std::move(operation));
        return true;
    }

    bool ParseData(RegFileOperation& operation) {
        // Holds for every form but "-", which asks for the value to be deleted and carries no
        // data.
        operation.action = RegFileAction::SetValue;
        if (rest.starts_with('-')) {
            rest.remove_prefix(1);
            operation.action = RegFileAction::DeleteValue;
            return true;
        }
        if (rest.starts_with('"')) {
            std::string text;
            if (!ParseQuoted(text)) {
                return false;
            }
            operation.type = REG_SZ;
            operation.data.assign(text.begin(), text.end());
            // The quoted text holds no terminator, but the data is stored with one: "ab" gives 61
            // 62 00.
            operation.data.push_back(0);
            return true;
        }
        if (StartsWithNoCase(rest, "dword:")) {
            rest.remove_prefix(6);
            DWORD value = 0;
            if (!ParseNumber(value)) {
                return Fail("dword: needs 1 to 8 hex digits");
            }
            operation.type = REG_DWORD;
            // Lowest byte first: dword:00000010 gives 10 00 00 00.
            for (int shift = 0; shift < 32; shift += 8) {
                operation.data.push_back(static_cast<BYTE>(value >> shift));
            }
            return true;
        }
        if (StartsWithNoCase(rest, "hex:")) {
            rest.remove_prefix(4);
            operation.type = REG_BINARY;
            return ParseHex(operation.data);
        }
        if (StartsWithNoCase(rest, "hex(")) {
            rest.remove_prefix(4);
            // The number goes straight into the operation as its type, so hex(2): gives
            // REG_EXPAND_SZ; types without a name are accepted as well.
            if (!ParseNumber(operation.type) || !rest.starts_with("):")) {
                return Fail("hex(N): needs a type of 1 to 8 hex digits");
            }
            rest.remove_prefix(2);
            if (!ParseHex(operation.data)) {
                return false;
            }
            ConvertWideText(operation);
            return true;
        }
        return Fail("unknown value type");
    }

    // Version 5 files hold text types as UTF-16; this store keeps single-byte text.
    void ConvertWideText(RegFileOperation& operation) const {
        const bool text = operation.type == REG_SZ || operation.type == REG_EXPAND_SZ ||
                          operation.type == REG_MULTI_SZ;
        // An odd number of bytes cannot be whole UTF-16 units and is kept as it is.
        if (!version5 || !text || operation.data.size() % 2 != 0) {
            return;
        }
        // 41 00 00 00 becomes 41 00: a zero unit turns into one zero byte, so terminators and the
        // separators of REG_MULTI_SZ survive.
        const std::string narrow = Utf16ToUtf8(std::string_view(
            reinterpret_cast<const char*>(operation.data.data()), operation.data.size()));
        operation.data.assign(narrow.begin(), narrow.end());
    }

    bool ParseNumber(DWORD& value) {
        std::size_t digits = 0;
        value = 0;
        // Consumes digits beyond the eighth too, so the value may have wrapped; the false returned
        // then makes the caller refuse it.
        while (digits < rest.size() && HexDigit(rest[digits]) >= 0) {
            value = value * 16 + static_cast<DWORD>(HexDigit(rest[digits]));
            ++digits;
        }
        rest.remove_prefix(digits);
        return digits >= 1 && digits <= 8;
    }

    bool ParseQuoted(std::string& out) {
        // Drops the opening quote, which the callers have already seen at the front.
        rest.remove_prefix(1);
        out.clear();
        while (!rest.empty()) {
            const char c = rest.front();
            rest.remove_prefix(1);
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash at the end of the line escapes nothing; the string is reported as not
            // closed.
            if (rest.empty()) {
                break;
            }
            // A backslash may stand only before another one or before a quote: "C:\\x" reads as
            // C:\x.
            if (rest.front() != '\\' && rest.front() != '"') {
                return Fail(std::string("unknown escape '\\") + rest.front() + "'");
            }
            out += rest.front();
            rest.remove_prefix(1);
        }
        return Fail("missing closing quote");
    }

    // Spaces, and a trailing backslash that continues the data on the next line.
    bool SkipHexSpace() {
        while (true) {
            SkipSpace();
            if (!rest.starts_with('\\')) {
                return true;
            }
            if (!IsBlank(rest.substr(1))) {
                return Fail("unexpected text after '\\'");
            }
            if (index + 1 >= lines.size()) {
                return Fail("the file ends inside hex data");
            }
            // The loop goes on because the new line may hold just another backslash.
            rest = lines[++index];
        }
    }

    bool ParseHex(std::vector<BYTE>& out) {
        if (!SkipHexSpace()) {
            return false;
        }
        // No bytes at all is valid: "hex:" sets a value with empty data.
        if (AtEnd()) {
            return true;
        }
        while (true) {
            if (rest.empty() || HexDigit(rest.front()) < 0) {
                return Fail("expected a hex byte");
            }
            int value = HexDigit(rest.front());
            rest.remove_prefix(1);
            // One digit is enough for a byte: 1,2 gives 01 02. A third digit is refused below, as
            // no comma comes before it.
            if (!rest.empty() && HexDigit(rest.front()) >= 0) {
                value = value * 16 + HexDigit(rest.front());
                rest.remove_prefix(1);
            }
            out.push_back(static_cast<BYTE>(value));
            if (!SkipHexSpace()) {
                return false;
            }
            if (AtEnd()) {
                return true;
            }
            if (rest.front() != ',') {
                return Fail("expected ',' between hex bytes");
            }
            rest.remove_prefix(1);
            // The line may break after the comma, as it does in exported text, but a byte must
            // still follow: a trailing comma fails at the top of the loop.
            if (!SkipHexSpace()) {
                return false;
            }
        }
    }

    std::vector<std::string_view> lines;
    std::vector<RegFileOperation>& operations;
    RegFileError& error;
    std::size_t index = 0;
    std::string_view rest;
    bool version5 = false;
    bool haveKey = false;
    // The last accepted [key] line; it means something only once `haveKey` is set.
    RegFileOperation current;
};

}  // namespace

bool ParseRegFile(std::string_view text, std::vector<RegFileOperation>& operations,
                  RegFileError& error) {
    const std::string decoded = DecodeFile(text);
    std::vector<RegFileOperation> parsed;
    if (!CRegFileParser(decoded, parsed, error).Run()) {
        return false;
    }
    operations = std::move(parsed);
    return true;
}
