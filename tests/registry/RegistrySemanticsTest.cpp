/*
 * Checks what the registry functions answer, one call at a time, against the behaviour of the
 * Windows registry. A table of small calls, each run against the same freshly seeded keys, covers
 * the result codes; separate tests cover what needs several steps, such as name order, sizes,
 * volatile keys, the read-only switch, transactions and the place of the store. Where a test must
 * see what is really stored, or change which store or boot applies, it calls RegCloseStore, and
 * the next registry call opens the store again with the environment as it is then. Handles are
 * opened anew after that.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/registry/TempStore.h"

namespace {

// Expects success but still returns the handle, null on failure, because a fatal assertion can't
// be used in a function that returns a value. A key that exists already is opened, not refused.
HKEY Create(HKEY parent, const char* path, DWORD options = REG_OPTION_NON_VOLATILE,
            REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(parent, path, 0, nullptr, options, access, nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
}

HKEY Open(HKEY parent, const char* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(parent, path, 0, access, &key), ERROR_SUCCESS) << path;
    return key;
}

// The length counts the terminator, so "Vendor" is stored as 7 bytes.
LONG SetString(HKEY key, const char* name, const char* text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1));
}

// Walks the indexes from 0 until the call fails, and expects that failure to be the end of the
// list. Any other code fails the test, but the names found so far are still returned.
std::vector<std::string> SubKeys(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        // Set again for each name, because the call replaces the buffer's room with the length of
        // the name, without its terminator.
        DWORD size = sizeof name;
        const LONG result = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS) {
            EXPECT_EQ(result, ERROR_NO_MORE_ITEMS);
            return names;
        }
        EXPECT_EQ(size, std::strlen(name));
        names.emplace_back(name);
    }
}

// Works like SubKeys, for values. The default value appears here as an empty string.
std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        const LONG result = RegEnumValueA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS) {
            EXPECT_EQ(result, ERROR_NO_MORE_ITEMS);
            return names;
        }
        names.emplace_back(name);
    }
}

// The keys every error-code case starts from.
struct Seeded {
    HKEY vendor = nullptr;     // SOFTWARE\Vendor, all access, value "Name"
    HKEY readOnly = nullptr;   // the same key opened with KEY_READ
    HKEY writeOnly = nullptr;  // the same key opened with KEY_SET_VALUE only
    HKEY volatileKey = nullptr;
    HKEY closed = nullptr;
    HKEY deleted = nullptr;  // handle of a key deleted through another handle
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. The call gets the seeded handles and returns the code to
// compare.
struct ErrorCase {
    const char* name;
    std::function<LONG(const Seeded&)> call;
    LONG expected;
};

class RegistryErrors : public TempStore, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RegistryErrors, AnswersTheWindowsCode) {
    // Built again for every row, so a row may add or delete keys without changing what the next
    // one sees in its handles.
    Seeded s;
    s.vendor = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor");
    ASSERT_EQ(SetString(s.vendor, "Name", "Vendor"), ERROR_SUCCESS);
    // Several rows lean on this single child: it stops the deletion of Vendor, makes index 1 the
    // first one past the end, and its five letters overflow a five-byte buffer.
    RegCloseKey(Create(s.vendor, "Child"));
    s.readOnly = Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", KEY_READ);
    s.writeOnly = Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", KEY_SET_VALUE);
    // A stable key may not lie below a volatile one. Rows use this key for both sides of that
    // rule: a stable child, or a stable path through it, gives 1021, while a volatile child is
    // accepted.
    s.volatileKey = Create(HKEY_LOCAL_MACHINE, "Volatile", REG_OPTION_VOLATILE);
    s.closed = Open(HKEY_LOCAL_MACHINE, "SOFTWARE");
    // The handle's old value stays in the struct on purpose, since rows pass it on to see code 6.
    RegCloseKey(s.closed);
    s.deleted = Create(HKEY_LOCAL_MACHINE, "Doomed");
    // Deleted by path from the root while s.deleted is still open, so the handle itself is valid
    // but its key is gone. That gives 1018, not the 6 of a closed handle.
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Doomed"), ERROR_SUCCESS);

    EXPECT_EQ(GetParam().call(s), GetParam().expected);
}

LONG OpenPath(const char* path) {
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key);
    // A key must come back exactly when the call succeeds. After a failure the close below gets
    // null and answers 6, which is ignored.
    EXPECT_EQ(result == ERROR_SUCCESS, key != nullptr);
    RegCloseKey(key);
    return result;
}

// Returns the code without expecting success, unlike Create. As an existing key is merely opened,
// it can succeed where making a key is forbidden, as through a read-only handle.
LONG CreatePath(HKEY parent, const char* path, DWORD options) {
    HKEY key = nullptr;
    const LONG result =
        RegCreateKeyExA(parent, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegCloseKey(key);
    return result;
}

// Only the code matters here, so the data is thrown away. The seeded texts fit in 64 bytes; a
// longer value would answer ERROR_MORE_DATA instead of success.
LONG Query(HKEY key, const char* name) {
    BYTE data[64];
    DWORD size = sizeof data;
    return RegQueryValueExA(key, name, nullptr, nullptr, data, &size);
}

// These pairs sit on either side of a limit: 255 characters for a key name and 16383 for a value
// name are accepted, one more is refused with 87.
const std::string LongName(256, 'k');
const std::string LongestName(255, 'k');
const std::string LongValueName(16384, 'v');
const std::string LongestValueName(16383, 'v');

// "L\L\...": `levels` key names.
std::string Levels(std::size_t levels) {
    // The first name is there before the loop, which therefore starts at 1: Levels(3) gives L\L\L.
    std::string path = "L";
    for (std::size_t i = 1; i < levels; ++i) {
        path += "\\L";
    }
    return path;
}
// A key may lie at most 512 levels below its root, so this path is accepted and the next one
// refused.
const std::string DeepestPath = Levels(512);
const std::string TooDeepPath = Levels(513);
// Below HKEY_CLASSES_ROOT, which is two levels down already.
const std::string DeepestClassesPath = Levels(510);
// Counts 511 levels plus the two of SOFTWARE\Classes, 513 in all, one too many.
const std::string TooDeepClassesPath = Levels(511);

LONG CreateBelow(HKEY parent, const std::string& path) {
    return CreatePath(parent, path.c_str(), 0);
}

// Expected codes are plain numbers, so a constant with a wrong value in the platform header fails
// here too. They are the Windows ones: 2 not found, 5 access denied, 6 invalid handle, 87 invalid
// parameter, 234 more data, 259 no more items, 1018 key deleted, 1021 child must be volatile. A
// refused name gives 87 even where the key or value could simply be missing, so names are checked
// before anything is looked up.
const ErrorCase ErrorCases[] = {
    {"OpenMissingKey", [](const Seeded&) { return OpenPath("SOFTWARE\\Missing"); }, 2},
    {"OpenOtherCase", [](const Seeded&) { return OpenPath("software\\VENDOR\\child"); }, 0},
    {"OpenTrailingBackslash", [](const Seeded&) { return OpenPath("SOFTWARE\\Vendor\\"); }, 0},
    {"OpenLeadingBackslash", [](const Seeded&) { return OpenPath("\\SOFTWARE"); }, 87},
    {"OpenEmptyName", [](const Seeded&) { return OpenPath("SOFTWARE\\\\Vendor"); }, 87},
    {"CreateOverlongName",
     [](const Seeded&) { return CreatePath(HKEY_LOCAL_MACHINE, LongName.c_str(), 0); }, 87},
    {"CreateLongestName",
     [](const Seeded&) { return CreateBelow(HKEY_LOCAL_MACHINE, LongestName); }, 0},
    {"CreateControlCharacterInName",
     [](const Seeded&) { return CreatePath(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\x01-B", 0); }, 87},
    {"CreateTabInName", [](const Seeded&) { return CreatePath(HKEY_LOCAL_MACHINE, "A\tB", 0); },
     87},
    {"CreateDeleteCharacterInName",
     [](const Seeded&) { return CreatePath(HKEY_LOCAL_MACHINE, "A\x7f", 0); }, 87},
    {"OpenControlCharacterInName", [](const Seeded&) { return OpenPath("SOFTWARE\\\x1b"); }, 87},
    {"CreateDeepest", [](const Seeded&) { return CreateBelow(HKEY_LOCAL_MACHINE, DeepestPath); },
     0},
    {"CreateTooDeep", [](const Seeded&) { return CreateBelow(HKEY_LOCAL_MACHINE, TooDeepPath); },
     87},
    {"CreateDeepestBelowClasses",
     [](const Seeded&) { return CreateBelow(HKEY_CLASSES_ROOT, DeepestClassesPath); }, 0},
    {"CreateTooDeepBelowClasses",
     [](const Seeded&) { return CreateBelow(HKEY_CLASSES_ROOT, TooDeepClassesPath); }, 87},
    {"CreateTooDeepBelowHandle",
     [](const Seeded&) {
         // The depth limit must count from the root, not from the handle. This key is at level
         // 511, so A\B would reach 513 and is refused, although the path itself has only two
         // names.
         HKEY deep = nullptr;
         EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, Levels(511).c_str(), 0, nullptr, 0,
                                   KEY_ALL_ACCESS, nullptr, &deep, nullptr),
                   ERROR_SUCCESS);
         const LONG result = CreatePath(deep, "A\\B", 0);
         EXPECT_EQ(CreatePath(deep, "A", 0), ERROR_SUCCESS) << "the 512th level is allowed";
         RegCloseKey(deep);
         return result;
     },
     87},
    {"OpenTooDeep", [](const Seeded&) { return OpenPath(TooDeepPath.c_str()); }, 87},
    {"DeleteTreeControlCharacterInName",
     [](const Seeded&) { return RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\x01"); }, 87},
    {"SetLongestValueName",
     [](const Seeded& s) { return SetString(s.vendor, LongestValueName.c_str(), "y"); }, 0},
    {"SetOverlongValueName",
     [](const Seeded& s) { return SetString(s.vendor, LongValueName.c_str(), "y"); }, 87},
    {"SetControlCharacterInValueName",
     [](const Seeded& s) { return SetString(s.vendor, "a\nb", "y"); }, 87},
    {"QueryControlCharacterInValueName", [](const Seeded& s) { return Query(s.vendor, "a\x02"); },
     87},
    {"DeleteControlCharacterInValueName",
     [](const Seeded& s) { return RegDeleteValueA(s.vendor, "\x1f"); }, 87},
    {"CreateWithoutResult",
     [](const Seeded&) {
         return RegCreateKeyExA(HKEY_LOCAL_MACHINE, "X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                nullptr, nullptr);
     },
     87},
    {"QueryMissingValue", [](const Seeded& s) { return Query(s.vendor, "Missing"); }, 2},
    {"QueryOtherCase", [](const Seeded& s) { return Query(s.vendor, "NAME"); }, 0},
    {"QueryDataWithoutSize",
     [](const Seeded& s) {
         // A buffer without a size gives the call no way to know how much room there is, so it is
         // refused, even though the value exists.
         BYTE data[4];
         return RegQueryValueExA(s.vendor, "Name", nullptr, nullptr, data, nullptr);
     },
     87},
    {"QueryWithoutQueryRight", [](const Seeded& s) { return Query(s.writeOnly, "Name"); }, 5},
    {"SetThroughReadHandle", [](const Seeded& s) { return SetString(s.readOnly, "X", "y"); }, 5},
    {"DeleteValueThroughReadHandle",
     [](const Seeded& s) { return RegDeleteValueA(s.readOnly, "Name"); }, 5},
    {"CreateThroughReadHandle", [](const Seeded& s) { return CreatePath(s.readOnly, "New", 0); },
     5},
    {"OpenExistingThroughReadHandle",
     [](const Seeded& s) { return CreatePath(s.readOnly, "Child", 0); }, 0},
    {"DeleteKeyThroughReadHandle",
     [](const Seeded& s) { return RegDeleteKeyA(s.readOnly, "Child"); }, 5},
    {"DeleteMissingValue", [](const Seeded& s) { return RegDeleteValueA(s.vendor, "Missing"); }, 2},
    {"DeleteKeyWithSubKeys",
     [](const Seeded&) { return RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor"); }, 5},
    {"DeleteKeyWithoutName", [](const Seeded& s) { return RegDeleteKeyA(s.vendor, ""); }, 87},
    {"CloseUnknownHandle",
     [](const Seeded&) { return RegCloseKey(reinterpret_cast<HKEY>(ULONG_PTR{0x7777})); }, 6},
    {"CloseTwice", [](const Seeded& s) { return RegCloseKey(s.closed); }, 6},
    {"CloseNull", [](const Seeded&) { return RegCloseKey(nullptr); }, 6},
    {"CloseRoot", [](const Seeded&) { return RegCloseKey(HKEY_LOCAL_MACHINE); }, 0},
    {"QueryClosedHandle", [](const Seeded& s) { return Query(s.closed, "Name"); }, 6},
    {"SetOnDeletedKey", [](const Seeded& s) { return SetString(s.deleted, "X", "y"); }, 1018},
    {"ReopenDeletedKey",
     [](const Seeded& s) {
         // A null path means the handle's own key, so this asks for a second handle to a key that
         // no longer exists.
         HKEY key = nullptr;
         return RegOpenKeyExA(s.deleted, nullptr, 0, KEY_READ, &key);
     },
     1018},
    {"EnumPastLastKey",
     [](const Seeded& s) {
         char name[256];
         DWORD size = sizeof name;
         return RegEnumKeyExA(s.vendor, 1, name, &size, nullptr, nullptr, nullptr, nullptr);
     },
     259},
    {"EnumPastLastValue",
     [](const Seeded& s) {
         // The seeded key has one value, "Name" at index 0, so index 1 is the first past the end.
         char name[256];
         DWORD size = sizeof name;
         return RegEnumValueA(s.vendor, 1, name, &size, nullptr, nullptr, nullptr, nullptr);
     },
     259},
    {"EnumNameTooSmall",
     [](const Seeded& s) {
         // "Child" needs six bytes with its terminator, one more than the buffer has.
         char name[5];
         DWORD size = sizeof name;
         return RegEnumKeyExA(s.vendor, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
     },
     234},
    {"StableBelowVolatile", [](const Seeded& s) { return CreatePath(s.volatileKey, "S", 0); },
     1021},
    {"StablePathThroughVolatile",
     [](const Seeded&) { return CreatePath(HKEY_LOCAL_MACHINE, "Volatile\\A\\B", 0); }, 1021},
    {"VolatileBelowVolatile",
     [](const Seeded& s) { return CreatePath(s.volatileKey, "V", REG_OPTION_VOLATILE); }, 0},
    {"VolatileBelowStable",
     [](const Seeded& s) { return CreatePath(s.vendor, "V", REG_OPTION_VOLATILE); }, 0},
};

// The generator puts the row's name in the test's name, so a failing row can be run alone by
// filter.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryErrors, ::testing::ValuesIn(ErrorCases),
                         [](const auto& row) { return std::string(row.param.name); });

using RegistrySemantics = TempStore;

TEST_F(RegistrySemantics, NamesIgnoreCaseKeepTheirSpellingAndEnumerateSorted) {
    HKEY root = Create(HKEY_LOCAL_MACHINE, "Tree");
    // Five calls make four keys: "ALPHA" only opens "Alpha", and the first spelling stays.
    for (const char* name : {"beta", "Alpha", "GAMMA", "a_b", "ALPHA"}) {
        RegCloseKey(Create(root, name));
    }
    // The order is that of the lower-case names. An underscore sorts before a small l but after a
    // capital L, so a_b comes ahead of Alpha only if names are compared in lower case; plain byte
    // order would put GAMMA near the front.
    EXPECT_EQ(SubKeys(root), (std::vector<std::string>{"a_b", "Alpha", "beta", "GAMMA"}));

    DWORD disposition = 0;
    HKEY again = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "TREE\\alpha", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &again, &disposition),
              ERROR_SUCCESS);
    // Both parts of the path are written in another case, and the disposition shows that no second
    // key was made.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(again);

    for (const char* name : {"zeta", "Eta", "", "THETA"}) {
        ASSERT_EQ(SetString(root, name, name), ERROR_SUCCESS);
    }
    // Replaces the data of "Eta" but not its spelling, so the list below still shows "Eta" and has
    // four names, the default value first.
    ASSERT_EQ(SetString(root, "ETA", "second"), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(root), (std::vector<std::string>{"", "Eta", "THETA", "zeta"}));
    char text[16] = {};
    DWORD size = sizeof text;
    ASSERT_EQ(RegQueryValueExA(root, "eta", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, "second");
    RegCloseKey(root);
}

TEST_F(RegistrySemantics, QueryReportsSizesAndNeverConverts) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Values");
    const BYTE raw[] = {'a', 'b', 'c', 'd', 'e', 'f'};
    // Six bytes with no terminator, stored under a text type: the store must keep them as they
    // are.
    ASSERT_EQ(RegSetValueExA(key, "Text", 0, REG_SZ, raw, sizeof raw), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_BINARY, raw, 2), ERROR_SUCCESS);
    // A type with no meaning of its own and no data at all: both must come back unchanged.
    ASSERT_EQ(RegSetValueExA(key, "Empty", 0, 0x1234, nullptr, 0), ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 0;
    // With no buffer the call only reports the type and length, and succeeds even though the size
    // passed in is 0.
    ASSERT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, REG_SZ);

    // Too small: the needed size comes back and the buffer keeps every byte.
    BYTE small[4] = {9, 9, 9, 9};
    // Size is both input and output, so it is set again before each query; left alone it would
    // still hold the length from the last answer.
    size = sizeof small;
    type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::vector<BYTE>(small, small + 4), (std::vector<BYTE>{9, 9, 9, 9}));

    // Unterminated text comes back as stored, with no terminator added.
    BYTE exact[6] = {};
    size = sizeof exact;
    ASSERT_EQ(RegQueryValueExA(key, "Text", nullptr, nullptr, exact, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::vector<BYTE>(exact, exact + 6), std::vector<BYTE>(raw, raw + 6));

    // Any type may be read into any buffer: the bytes of a 4-byte string as a number.
    DWORD number = 0;
    size = sizeof number;
    ASSERT_EQ(RegSetValueExA(key, "Short", 0, REG_SZ, raw, 4), ERROR_SUCCESS);
    ASSERT_EQ(
        RegQueryValueExA(key, "Short", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
        ERROR_SUCCESS);
    // The bytes 61 62 63 64 of "abcd" read as a little-endian number give 0x64636261.
    EXPECT_EQ(number, 0x64636261u);

    // The empty name and a null name are both the default value.
    size = sizeof exact;
    ASSERT_EQ(RegQueryValueExA(key, "", nullptr, &type, exact, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(type, REG_BINARY);

    size = sizeof exact;
    ASSERT_EQ(RegQueryValueExA(key, "Empty", nullptr, &type, exact, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(type, 0x1234u);
    RegCloseKey(key);
}

TEST_F(RegistrySemantics, VolatileKeysEndWithTheBoot) {
    // The stable parent and the volatile child let the test tell apart what a new boot removes and
    // what it keeps.
    HKEY stable = Create(HKEY_LOCAL_MACHINE, "Driver\\Settings");
    HKEY temporary = Create(stable, "predef3", REG_OPTION_VOLATILE);
    ASSERT_EQ(SetString(temporary, "Joystick1Configuration", "old"), ERROR_SUCCESS);
    RegCloseKey(Create(temporary, "Deeper", REG_OPTION_VOLATILE));
    RegCloseKey(temporary);
    RegCloseKey(stable);

    // Another process of the same boot still sees it.
    RegCloseStore();
    // Opening the lowest key also proves that the volatile key above it is still there.
    HKEY same = Open(HKEY_LOCAL_MACHINE, R"(Driver\Settings\predef3\Deeper)");
    RegCloseKey(same);

    // The boot id tells the store whether volatile keys still count. It is changed before the
    // store is closed, so the next call opens the store as if after a restart.
    setenv("BRINDLECRAFT_BOOT_ID", "boot-2", 1);
    RegCloseStore();
    EXPECT_EQ(OpenPath("Driver\\Settings\\predef3"), ERROR_FILE_NOT_FOUND);
    stable = Open(HKEY_LOCAL_MACHINE, "Driver\\Settings");
    // The volatile key must be missing from the list as well, not just refuse to open.
    EXPECT_TRUE(SubKeys(stable).empty());

    // The name is free again, and the new key starts empty.
    DWORD disposition = 0;
    HKEY renewed = nullptr;
    // Another spelling shows that this is a new key: had the old one been revived, the list would
    // still say predef3.
    ASSERT_EQ(RegCreateKeyExA(stable, "PREDEF3", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &renewed, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(Query(renewed, "Joystick1Configuration"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SubKeys(stable), std::vector<std::string>{"PREDEF3"});
    RegCloseKey(renewed);
    RegCloseKey(stable);
}

TEST_F(RegistrySemantics, ReadOnlyProcessCannotWrite) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Config");
    ASSERT_EQ(SetString(key, "Kept", "yes"), ERROR_SUCCESS);
    RegCloseKey(Create(key, "Sub"));
    // The handle was opened with all access before the switch, so the refusals below come from the
    // state of the process, not from the handle's rights.
    RegSetProcessReadOnly(TRUE);
    EXPECT_TRUE(RegIsProcessReadOnly());

    EXPECT_EQ(SetString(key, "New", "no"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(key, "Kept"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(CreatePath(key, "Missing", REG_OPTION_VOLATILE), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(key, "Sub"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Config"), ERROR_ACCESS_DENIED);
    // Refused although its body writes nothing: a write transaction as such is not allowed here.
    EXPECT_EQ(RegTransaction([] { return ERROR_SUCCESS; }), ERROR_ACCESS_DENIED);
    EXPECT_EQ(CreatePath(HKEY_CLASSES_ROOT, "x", 0), ERROR_ACCESS_DENIED);

    // Reading goes on.
    EXPECT_EQ(Query(key, "Kept"), ERROR_SUCCESS);
    // This succeeds because the key exists and is only opened; the same call for "Missing" above
    // would have had to make one.
    EXPECT_EQ(CreatePath(key, "Sub", 0), ERROR_SUCCESS);
    RegSetProcessReadOnly(FALSE);
    // The same handle writes again, so the switch is consulted at each call and not fixed when the
    // key is opened.
    EXPECT_EQ(SetString(key, "New", "now"), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistrySemantics, ClassesRootIsSoftwareClasses) {
    HKEY viaClasses = Create(HKEY_CLASSES_ROOT, "CLSID\\{1234}");
    ASSERT_EQ(SetString(viaClasses, "", "Panel"), ERROR_SUCCESS);
    RegCloseKey(viaClasses);

    // The full path, in another case, must lead to the very key that was made through the root
    // handle.
    HKEY viaMachine = Open(HKEY_LOCAL_MACHINE, R"(Software\classes\clsid\{1234})", KEY_READ);
    char text[16] = {};
    DWORD size = sizeof text;
    ASSERT_EQ(RegQueryValueExA(viaMachine, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                               &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, "Panel");
    RegCloseKey(viaMachine);
    // Enumerates the root handle itself, with no key opened first.
    EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT), std::vector<std::string>{"CLSID"});

    // Without SOFTWARE\Classes the view is empty; writing through it makes it again, stable.
    ASSERT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes"), ERROR_SUCCESS);
    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    // The order of these two matters. The volatile request comes first and has to make
    // SOFTWARE\Classes on its way; had that become volatile too, the stable key after it would be
    // refused with 1021.
    EXPECT_EQ(CreatePath(HKEY_CLASSES_ROOT, "Session", REG_OPTION_VOLATILE), ERROR_SUCCESS);
    EXPECT_EQ(CreatePath(HKEY_CLASSES_ROOT, "Lasting", 0), ERROR_SUCCESS);
}

TEST_F(RegistrySemantics, TransactionsAreAllOrNothing) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Batch");
    // The body's result decides: ERROR_SUCCESS commits, any other code rolls everything back and
    // is handed on to the caller unchanged.
    const LONG failed = RegTransaction([&] {
        EXPECT_EQ(SetString(key, "First", "1"), ERROR_SUCCESS);
        EXPECT_EQ(CreatePath(key, "Sub", 0), ERROR_SUCCESS);
        // A failing call inside leaves the earlier ones in place until the body decides.
        EXPECT_EQ(RegDeleteValueA(key, "Missing"), ERROR_FILE_NOT_FOUND);
        // Inside the transaction its own writes are visible, though they are undone a moment
        // later.
        EXPECT_EQ(Query(key, "First"), ERROR_SUCCESS);
        return ERROR_ACCESS_DENIED;
    });
    EXPECT_EQ(failed, ERROR_ACCESS_DENIED);
    EXPECT_EQ(Query(key, "First"), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(SubKeys(key).empty());

    EXPECT_EQ(RegTransaction([&] { return SetString(key, "First", "1"); }), ERROR_SUCCESS);
    // Closing and reopening shows that the value reached the store and was not just held by the
    // open connection.
    RegCloseStore();
    key = Open(HKEY_LOCAL_MACHINE, "Batch");
    EXPECT_EQ(Query(key, "First"), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistrySemantics, StoreIsPrivateAndMadeWhereAsked) {
    // Neither a nor b has been made by the test, so the store has to create the folders itself.
    const std::string nested = (folder / "a" / "b" / "store.db").string();
    setenv("BRINDLECRAFT_REGISTRY", nested.c_str(), 1);
    RegCloseStore();
    EXPECT_EQ(RegStorePath(), nested);
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Anything");
    ASSERT_EQ(SetString(key, "v", "x"), ERROR_SUCCESS);

    struct stat info {};
    ASSERT_EQ(stat(nested.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The -wal file holds recent writes before they reach the main file, so it must be as private.
    // It is checked while the store is still open, since the last connection to close normally
    // removes it.
    ASSERT_EQ(stat((nested + "-wal").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((folder / "a").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    RegCloseKey(key);

    // Without the override: the XDG state folder, else ~/.local/state.
    const char* home = getenv("HOME");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string savedHome = home == nullptr ? "" : home;
    // From here on only the path is asked for and no key is opened, so nothing is created under
    // /state or the made-up home.
    unsetenv("BRINDLECRAFT_REGISTRY");
    setenv("XDG_STATE_HOME", "/state", 1);
    EXPECT_EQ(RegStorePath(), "/state/brindlecraft/registry.db");
    // A relative XDG_STATE_HOME is ignored, as the XDG rules demand, and the path falls back to
    // HOME. The new answer comes without RegCloseStore, so the path follows the environment at
    // each call.
    setenv("XDG_STATE_HOME", "relative", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(RegStorePath(), "/home/someone/.local/state/brindlecraft/registry.db");
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_STATE_HOME");
}

}  // namespace
