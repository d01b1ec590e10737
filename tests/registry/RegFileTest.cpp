/*
 * Tests import and export of .reg text against a temporary store. Import parses the text into
 * operations and then applies them; ExportAll turns the store back into text, and Read fetches
 * single values through the registry functions. Round trips switch to a second store between
 * export and import, so that what arrives there can only have come from the text. The malformed
 * files at the end each have to fail at a given line and leave the store's export unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/joystick/JoystickRecords.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/registry/TempStore.h"

namespace {

using Bytes = std::vector<BYTE>;

std::string ReadDemo() {
    std::ifstream in(BC_DEMO_REG, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses and applies; the error of whichever step failed.
bool Import(const std::string& text, RegFileError& error) {
    // The apply step runs only after the whole text has parsed, so a syntax error is found before
    // the store is touched.
    std::vector<RegFileOperation> operations;
    return ParseRegFile(text, operations, error) &&
           ApplyRegFile(operations, error) == ERROR_SUCCESS;
}

// A failed ASSERT returns from this helper only; the calling test runs on, with the failure
// recorded.
void ImportOrFail(const std::string& text) {
    RegFileError error;
    ASSERT_TRUE(Import(text, error)) << error.line << ": " << error.reason;
}

std::string ExportAll() {
    std::string text;
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(ExportRegFile(HKEY_LOCAL_MACHINE, "", text), ERROR_SUCCESS);
    return text;
}

// Type and bytes of a value, or a failed expectation.
bool Read(const char* path, const char* name, DWORD& type, Bytes& data) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD size = 0;
    // With no buffer, this call only asks for the type and size; the second one fetches the bytes.
    LONG result = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    // One byte more than needed, so that an empty value still has a non-null buffer. A null
    // pointer would turn the second call into another size query. The resize below drops the extra
    // byte.
    data.assign(size + 1, 0);
    if (result == ERROR_SUCCESS) {
        result = RegQueryValueExA(key, name, nullptr, &type, data.data(), &size);
        data.resize(size);
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// The range takes in the terminator, because text values are stored with it: "ab" becomes three
// bytes.
Bytes Text(const char* text) {
    return {text, text + std::strlen(text) + 1};
}

using RegFileTest = TempStore;

// Given without the root name, since Read opens paths below HKEY_LOCAL_MACHINE.
constexpr const char* JoystickSettings =
    "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\linuxjoy.drv\\"
    "CurrentJoystickSettings";
constexpr const char* OemKey =
    R"(System\CurrentControlSet\Control\MediaProperties\PrivateProperties\Joystick\OEM)";

TEST_F(RegFileTest, DemoExportsAndImportsBackIdentically) {
    ImportOrFail(ReadDemo());
    const std::string first = ExportAll();
    // In the same store, a value that the export had lost would still be there and go unnoticed.
    // Comparing two exports rather than the demo file leaves the demo free to have its own
    // comments and layout.
    SwitchStore("second.db");
    ImportOrFail(first);
    EXPECT_EQ(ExportAll(), first);
}

TEST_F(RegFileTest, DemoHoldsTwoConfiguredJoysticksAndTwoVendorTypes) {
    ImportOrFail(ReadDemo());
    struct Expected {
        const char* value;
        DWORD flags;
        DWORD usage;
        DWORD type;
    };
    for (const Expected& joystick :
         {Expected{"Joystick1Configuration", JOY_HWS_HASZ | JOY_HWS_HASPOV | JOY_HWS_HASR,
                   JOY_US_PRESENT | JOY_US_HASRUDDER, JOY_HW_3A_4B_GENERIC},
          Expected{"Joystick3Configuration", JOY_HWS_ISGAMEPAD, JOY_US_PRESENT,
                   JOY_HW_4B_GAMEPAD}}) {
        DWORD type = 0;
        Bytes data;
        ASSERT_TRUE(Read(JoystickSettings, joystick.value, type, data)) << joystick.value;
        EXPECT_EQ(type, REG_BINARY);
        // Must hold before the copy below, which takes sizeof config bytes from the data.
        ASSERT_EQ(data.size(), sizeof(JOYREGHWCONFIG));
        JOYREGHWCONFIG config{};
        // Copied rather than cast, because a byte buffer need not be aligned for the struct.
        std::memcpy(&config, data.data(), sizeof config);
        EXPECT_EQ(config.hws.dwFlags, joystick.flags);
        EXPECT_EQ(config.hws.dwNumButtons, 4u);
        EXPECT_EQ(config.dwUsageSettings, joystick.usage);
        EXPECT_EQ(config.dwType, joystick.type);
        EXPECT_EQ(config.hwv.jrvHardware.jpMax.dwX, 65535u);
        // The centre is half of the 65535 range, rounded down.
        EXPECT_EQ(config.hwv.jrvHardware.jpCenter.dwY, 32767u);
    }
    DWORD type = 0;
    Bytes data;
    // The configured joysticks are 1 and 3, so the demo also covers a gap in the numbering.
    EXPECT_FALSE(Read(JoystickSettings, "Joystick2Configuration", type, data));

    // The minimal type has exactly its two required values.
    HKEY minimal = nullptr;
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(OemKey) + "\\BrindlecraftPadLite").c_str(),
                      0, KEY_READ, &minimal),
        ERROR_SUCCESS);
    char name[64];
    DWORD size = sizeof name;
    // Index 1 is the second value and index 2 must be past the end, which together prove that
    // there are exactly two.
    EXPECT_EQ(RegEnumValueA(minimal, 1, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "OEMName");
    // The call before replaced the size with the length of the name it returned, so the full room
    // has to be given again.
    size = sizeof name;
    EXPECT_EQ(RegEnumValueA(minimal, 2, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(minimal);

    const std::string complete = std::string(OemKey) + "\\BrindlecraftPilotPro";
    ASSERT_TRUE(Read(complete.c_str(), "OEMData", type, data));
    // Two DWORDs, the flags and the button count.
    EXPECT_EQ(data.size(), 8u);
    for (const char* text : {"OEMName", "OEMIcon", "OEMXYLabel", "OEMVLabel", "OEMTestWinCap",
                             "OEMCalWinCap", "OEMCal1", "OEMCal12"}) {
        EXPECT_TRUE(Read(complete.c_str(), text, type, data)) << text;
        EXPECT_EQ(type, REG_SZ) << text;
    }
    ASSERT_TRUE(
        Read("SOFTWARE\\Brindlecraft\\Stickbay\\CurrentVersion\\Devices\\"
             "BrindlecraftPilotPro",
             "TestPanelCLSID", type, data));
    // A class id in braces has 38 characters; the terminator makes 39.
    EXPECT_EQ(data.size(), 39u);
}

TEST_F(RegFileTest, ImportReadsEveryForm) {
    // Lines take effect in file order: Gone is set and then removed, and Doomed is deleted after a
    // key was created below it. A backslash at the end of a hex line continues it on the next,
    // whose indent is ignored. HKLM and HKCR are accepted as short root names.
    ImportOrFail(
        "REGEDIT4\r\n"
        "; a comment, then a blank line\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\Forms]\r\n"
        "@=\"default\"\r\n"
        "\"Quote\\\"Back\\\\slash\"=\"a \\\"b\\\" c:\\\\d\"\r\n"
        "\"Number\"=dword:0000a0b1 ; trailing comment\r\n"
        "\"Bin\"=hex:01,02,\\\r\n"
        "    ff,\\\r\n"
        "  7f\r\n"
        "\"Empty\"=hex:\r\n"
        "\"Expand\"=hex(2):25,00\r\n"
        "\"Multi\"=hex(7):61,00,62,00,00\r\n"
        "\"Quad\"=hex(b):01,00,00,00,00,00,00,00\r\n"
        "\"Odd\"=hex(12345):aa\r\n"
        "\"Gone\"=\"soon\"\r\n"
        "\"Gone\"=-\r\n"
        "[HKLM\\Forms\\Doomed\\Deeper]\r\n"
        "\"x\"=\"y\"\r\n"
        "[-HKEY_LOCAL_MACHINE\\Forms\\Doomed]\r\n"
        "[HKCR\\.stick]\r\n"
        "@=\"Stick file\"\r\n");
    struct Expected {
        const char* name;
        DWORD type;
        Bytes data;
    };
    // The dword digits 0000a0b1 are stored low byte first, as b1,a0,00,00. In this version of the
    // format hex(2) and hex(7) bytes are kept as they stand, and an unknown type such as 0x12345
    // keeps its number.
    const Expected values[] = {
        {"", REG_SZ, Text("default")},
        {"Quote\"Back\\slash", REG_SZ, Text(R"(a "b" c:\d)")},
        {"Number", REG_DWORD, {0xb1, 0xa0, 0, 0}},
        {"Bin", REG_BINARY, {1, 2, 0xff, 0x7f}},
        {"Empty", REG_BINARY, {}},
        {"Expand", REG_EXPAND_SZ, {0x25, 0}},
        {"Multi", REG_MULTI_SZ, {'a', 0, 'b', 0, 0}},
        {"Quad", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"Odd", 0x12345, {0xaa}},
    };
    for (const Expected& value : values) {
        DWORD type = 0;
        Bytes data;
        ASSERT_TRUE(Read("Forms", value.name, type, data)) << value.name;
        EXPECT_EQ(type, value.type) << value.name;
        EXPECT_EQ(data, value.data) << value.name;
    }
    DWORD type = 0;
    Bytes data;
    EXPECT_FALSE(Read("Forms", "Gone", type, data));
    EXPECT_FALSE(Read("Forms\\Doomed", "x", type, data));
    // HKEY_CLASSES_ROOT has no place of its own here; its keys land below SOFTWARE\Classes in the
    // local machine root.
    ASSERT_TRUE(Read("SOFTWARE\\Classes\\.stick", "", type, data));
    EXPECT_EQ(data, Text("Stick file"));
}

TEST_F(RegFileTest, ImportReadsVersion5InUtf16) {
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_LOCAL_MACHINE\\Wide\\Gr\u00fc\u00dfe]\r\n"
        u"\"Name\"=\"Pilot \u00e9t\u00e9\"\r\n"
        u"\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n"
        u"\"Count\"=dword:00000010\r\n";
    // The byte order mark for little-endian UTF-16. The loop then writes the low byte of each unit
    // first, so U+00FC becomes FC,00.
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    ImportOrFail(bytes);
    DWORD type = 0;
    Bytes data;
    // Key names arrive as UTF-8. The literal is split before the "e", which would otherwise be
    // read as one more digit of the hex escape.
    ASSERT_TRUE(
        Read("Wide\\Gr\xC3\xBC\xC3\x9F"
             "e",
             "Name", type, data));
    EXPECT_EQ(data, Text("Pilot \xC3\xA9t\xC3\xA9"));
    // Version 5 keeps text types as UTF-16; the store keeps single-byte text.
    ASSERT_TRUE(
        Read("Wide\\Gr\xC3\xBC\xC3\x9F"
             "e",
             "Path", type, data));
    EXPECT_EQ(type, REG_EXPAND_SZ);
    // The eight bytes 25,00,41,00,25,00,00,00 are four UTF-16 units and shrink to 25,41,25,00.
    EXPECT_EQ(data, Text("%A%"));
    ASSERT_TRUE(
        Read("Wide\\Gr\xC3\xBC\xC3\x9F"
             "e",
             "Count", type, data));
    // The digits of a dword are hexadecimal, so 00000010 is 16. The extra parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(data, (Bytes{0x10, 0, 0, 0}));
}

TEST_F(RegFileTest, ExportKeepsEveryTypeAndByte) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Odd\\Values", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    Bytes large(300);
    for (std::size_t i = 0; i < large.size(); ++i) {
        // The conversion keeps the low eight bits: at index 37 the product is 259 and the byte is
        // 3.
        large[i] = static_cast<BYTE>(i * 7);
    }
    struct Stored {
        const char* name;
        DWORD type;
        Bytes data;
    };
    // A quoted string is read back with one terminator added, so text without a terminator, with a
    // NUL inside or with no bytes at all needs another form to survive. The same goes for a
    // REG_DWORD of three bytes. The high bytes are not valid UTF-8 and must still come back
    // unchanged.
    const Stored values[] = {
        {"", REG_SZ, Text("plain")},
        {"quote\" and \\", REG_SZ, Text(R"(say "hi" \ bye)")},
        {"unterminated", REG_SZ, {'a', 'b'}},
        {"inner nul", REG_SZ, {'a', 0, 'b', 0}},
        {"line break", REG_SZ, Text("one\ntwo")},
        {"empty text", REG_SZ, {0}},
        {"no bytes", REG_SZ, {}},
        {"dword", REG_DWORD, {1, 2, 3, 4}},
        {"short dword", REG_DWORD, {1, 2, 3}},
        {"large", REG_BINARY, large},
        {"none", REG_NONE, {}},
        {"custom", 0x7fff1234, {9}},
        {"high bytes", REG_SZ, Text("\xE9t\xE9")},
    };
    for (const Stored& value : values) {
        ASSERT_EQ(RegSetValueExA(key, value.name, 0, value.type, value.data.data(),
                                 static_cast<DWORD>(value.data.size())),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);
    // A key without values has only its header line to carry it through the export.
    HKEY empty = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Odd\\Empty Key", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &empty, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(empty);

    std::string text;
    // The lookup ignores case, while the header checked below must show the name as it was
    // created, "Odd".
    ASSERT_EQ(ExportRegFile(HKEY_LOCAL_MACHINE, "ODD", text), ERROR_SUCCESS);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Header lines are exempt from the width limit. The 300-byte value takes about 900
        // characters as hex and therefore has to be wrapped.
        if (!line.starts_with('[')) {
            EXPECT_LE(line.size(), 80u) << line;
        }
    }
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Odd]\n"), std::string::npos) << text;

    SwitchStore("second.db");
    ImportOrFail(text);
    for (const Stored& value : values) {
        DWORD type = 0;
        Bytes data;
        ASSERT_TRUE(Read("Odd\\Values", value.name, type, data)) << value.name;
        EXPECT_EQ(type, value.type) << value.name;
        EXPECT_EQ(data, value.data) << value.name;
    }
    HKEY again = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Odd\\Empty Key", 0, KEY_READ, &again),
              ERROR_SUCCESS);
    RegCloseKey(again);
}

// "\\L\\L...": `levels` more key names.
std::string Levels(int levels) {
    std::string path;
    for (int i = 0; i < levels; ++i) {
        path += "\\L";
    }
    return path;
}

using namespace std::string_literals;

struct BadFile {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A std::string, because some cases contain a NUL.
    std::string text;
    // Counted from 1.
    int line;
};

class MalformedFile : public TempStore, public ::testing::WithParamInterface<BadFile> {};

// Valid lines come first, so a refused file must also undo them.
const std::string Good = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Seed\\Added]\n\"New\"=dword:1\n";

const BadFile BadFiles[] = {
    {"Empty", "", 1},
    {"WrongHeader", "REGEDIT5\n[HKLM\\A]\n", 1},
    {"UnknownRoot", Good + "[HKEY_CURRENT_USER\\Software]\n", 4},
    {"EmptyKeyName", Good + "[HKLM\\A\\\\B]\n", 4},
    {"TrailingBackslashInKey", Good + "[HKLM\\A\\]\n", 4},
    {"MissingBracket", Good + "[HKLM\\A\n", 4},
    {"TextAfterBracket", Good + "[HKLM\\A] x\n", 4},
    {"RootDeletion", Good + "[-HKEY_LOCAL_MACHINE]\n", 4},
    {"ValueBeforeKey", "REGEDIT4\n\"a\"=\"b\"\n", 2},
    {"ValueBelowDeletedKey", Good + "[-HKLM\\Seed]\n\"a\"=\"b\"\n", 5},
    {"UnterminatedString", Good + "\"a\"=\"open\n", 4},
    {"UnknownEscape", Good + "\"a\\q\"=\"b\"\n", 4},
    {"MissingEquals", Good + "\"a\" \"b\"\n", 4},
    {"UnknownType", Good + "\"a\"=string:b\n", 4},
    {"LongDword", Good + "\"a\"=dword:123456789\n", 4},
    {"EmptyDword", Good + "\"a\"=dword:\n", 4},
    {"BadHexByte", Good + "\"a\"=hex:01,zz\n", 4},
    {"HexWithoutComma", Good + "\"a\"=hex:01 02\n", 4},
    {"TrailingComma", Good + "\"a\"=hex:01,\n", 4},
    {"BadContinuedByte", Good + "\"a\"=hex:01,\\\n  02,\\\n  0g\n", 6},
    {"EndsInsideHex", Good + "\"a\"=hex:01,\\\n", 4},
    {"BadHexType", Good + "\"a\"=hex(xyz):01\n", 4},
    {"TextAfterValue", Good + "\"a\"=\"b\" c\n", 4},
    {"Garbage", Good + "garbage\n", 4},
    {"StableBelowVolatile", Good + "[HKLM\\Seed\\Session\\Stable]\n", 4},
    // Cut at the NUL, this line would delete all of Seed.
    {"NulInDeletedKeyName", Good + "[-HKEY_LOCAL_MACHINE\\Seed\0\\Harmless\\Sub]\n"s, 4},
    {"NulInRootName", Good + "[HKEY_LOCAL_MACHINE\0x\\A]\n"s, 4},
    {"ControlCharacterInKeyName", Good + "[HKLM\\Seed\\A\x01]\n", 4},
    {"NulInValueName", Good + "\"Kept\0x\"=-\n"s, 4},
    {"ControlCharacterInValueName", Good + "\"a\tb\"=\"c\"\n", 4},
    {"OverlongKeyName", Good + "[HKLM\\Seed\\" + std::string(256, 'k') + "]\n", 4},
    {"OverlongValueName", Good + "\"" + std::string(16384, 'v') + "\"=\"c\"\n", 4},
    {"TooManyLevels", Good + "[HKLM\\Seed" + Levels(512) + "]\n", 4},
    {"TooManyLevelsBelowClasses", Good + "[HKCR" + Levels(511) + "]\n", 4},
};

TEST_P(MalformedFile, IsRefusedAtItsLineAndChangesNothing) {
    ImportOrFail("REGEDIT4\n[HKLM\\Seed]\n\"Kept\"=\"yes\"\n");
    HKEY session = nullptr;
    // Made through the API because .reg text cannot ask for a volatile key. The
    // StableBelowVolatile case needs it: its line is well formed and fails only against the store,
    // where a lasting key may not be created below a volatile one.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Seed\\Session", 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &session, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(session);
    const std::string before = ExportAll();

    RegFileError error;
    EXPECT_FALSE(Import(GetParam().text, error));
    // Errors from the apply step must carry a line as well, not just those from parsing.
    EXPECT_EQ(error.line, GetParam().line) << error.reason;
    EXPECT_FALSE(error.reason.empty());
    // Comparing the whole export also catches the key from the valid opening lines, which a
    // half-applied file would leave behind.
    EXPECT_EQ(ExportAll(), before);
}

// Names each test after its case; otherwise they would be numbered.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedFile, ::testing::ValuesIn(BadFiles),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
