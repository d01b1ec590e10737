// Libraries found by name, and class identifiers read from their registry form.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/com/Com.h"
#include "platform/com/Library.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestFolder.h"

namespace {
namespace fs = std::filesystem;

// Copies of one library in a caller's folder, a plug-in folder and the current directory.
// The calling module is loaded by a relative path, as a host may load an applet, and the
// current directory changes afterwards.
class LibrarySearch : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::current_path();
        // Separate copies rather than links, because the loader treats each file as a library of
        // its own. A handle then tells which path was loaded, although the contents are the same.
        for (const char* file : {"caller/probe.so", "caller/Mixed-Case.so", "plugins/probe.so",
                                 "plugins/plugin-only.so", "cwd/probe.so", "cwd/cwd-only.so",
                                 "cwd/relative/relative-only.so"}) {
            fs::create_directories(fs::path(Path(file)).parent_path());
            fs::copy_file(BC_PROBE_LIBRARY, Path(file));
        }
        fs::current_path(Path("caller"));
        callerModule = dlopen("./probe.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(callerModule, nullptr) << dlerror();
        // The caller was loaded as "./probe.so", which from here on would name cwd/probe.so. A
        // search that works out the caller's folder from that relative path now would look in the
        // wrong place.
        fs::current_path(Path("cwd"));
        // Empty and relative entries would name the current directory.
        ::setenv("BRINDLECRAFT_PLUGIN_PATH", (":relative:" + Path("plugins")).c_str(), 1);
        if (const char* value = std::getenv("LD_LIBRARY_PATH")) {
            libraryPath = value;
        }
        ::setenv("LD_LIBRARY_PATH", ".::relative", 1);
    }
    void TearDown() override {
        // gtest runs TearDown even after a fatal failure in SetUp, so the module may not have been
        // loaded.
        if (callerModule != nullptr) {
            dlclose(callerModule);
        }
        // Leaves the test's folder before the `folder` member is destroyed, so the process does
        // not keep it as its current directory.
        fs::current_path(home);
        if (libraryPath) {
            ::setenv("LD_LIBRARY_PATH", libraryPath->c_str(), 1);
        } else {
            ::unsetenv("LD_LIBRARY_PATH");
        }
    }

    std::string Path(const std::string& file) const { return folder.File(file); }
    // An address in the calling module.
    const void* Caller() const { return dlsym(callerModule, "BcProbe"); }

    TestFolder folder;
    fs::path home;
    // Empty when LD_LIBRARY_PATH was not set at all, so that TearDown can tell an unset variable
    // from one set to an empty string.
    std::optional<std::string> libraryPath;
    void* callerModule = nullptr;
};

TEST_F(LibrarySearch, FindsBareNamesInTheCallersThenThePluginFoldersNeverTheCurrentOne) {
    struct Case {
        const char* why;
        std::string name;
        bool fromCaller;    // else from this program, whose folder has none of the names
        std::string loads;  // empty: nothing
    };
    const Case cases[] = {
        {"an absolute path as given", Path("plugins/probe.so"), true, Path("plugins/probe.so")},
        {"the caller's folder first", "probe.so", true, Path("caller/probe.so")},
        {"then the plug-in folders", "probe.so", false, Path("plugins/probe.so")},
        {"a plug-in folder after the caller's", "plugin-only.so", true,
         Path("plugins/plugin-only.so")},
        {".DLL finds .so, ignoring case", "PROBE.DLL", true, Path("caller/probe.so")},
        {"any letter case", "mixed-case.SO", true, Path("caller/Mixed-Case.so")},
        {"never the current directory", "cwd-only.so", true, ""},
        {"nor a relative folder of the paths", "relative-only.so", false, ""},
        {"a relative path is refused", "relative/relative-only.so", true, ""},
        {"so is one into the current directory", "./cwd-only.so", false, ""},
        {"an absolute path that does not exist", Path("caller/none.so"), true, ""},
        {"an empty name", "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Cleared so that ERROR_MOD_NOT_FOUND can only come from this row's call, not from an
        // earlier one.
        SetLastError(0);
        // LoadLibraryFrom searches on behalf of the module that contains the given address.
        // LoadLibraryA stands for this program, so "probe.so" is found in the plug-in folder
        // instead of the caller's.
        const HMODULE library =
            c.fromCaller ? LoadLibraryFrom(c.name.c_str(), Caller()) : LoadLibraryA(c.name.c_str());
        if (c.loads.empty()) {
            EXPECT_EQ(library, nullptr);
            EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
            continue;
        }
        // Asks for the expected file without loading it, so it must come after the call under
        // test. If a different copy was loaded, the handle is either null or another one. The
        // extra reference is dropped again below.
        void* expected = dlopen(c.loads.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(library, nullptr);
        EXPECT_EQ(library, expected) << "not " << c.loads;
        if (expected != nullptr) {
            dlclose(expected);
        }
        // Each row frees what it loaded, so a later row does not find the library still in the
        // process.
        if (library != nullptr) {
            EXPECT_TRUE(FreeLibrary(library));
        }
    }
    EXPECT_FALSE(dlopen(Path("cwd/cwd-only.so").c_str(), RTLD_NOW | RTLD_NOLOAD))
        << "loaded from the current directory";
    EXPECT_FALSE(FindLibrary("libc.so.6", "").empty()) << "the system's library folders";
}

// {1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F9}, registered.
constexpr CLSID registered = {
    0x1F2E3D4C, 0x5B6A, 0x4978, {0x86, 0x95, 0xA4, 0xB3, 0xC2, 0xD1, 0xE0, 0xF9}};

TEST(ClassIdentifier, ReadsTheBracedRegistryFormAndRefusesAnythingElse) {
    const TestFolder folder;
    HKEY key = nullptr;
    // Registered in lower case: class keys are found ignoring case.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{1f2e3d4c-5b6a-4978-8695-a4b3c2d1e0f9}", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Only the key is needed: it has no server entry or other value, and the class still counts as
    // registered.
    RegCloseKey(key);

    const std::u16string good = u"{1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F9}";
    constexpr CLSID unregistered = {
        0xFEDCBA98, 0x7654, 0x3210, {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x00}};
    // Recognisable values placed in the output before each call. Text in the wrong form must leave
    // them as they are, whereas a well-formed but unregistered class is still written along with
    // its error.
    constexpr CLSID untouched = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    struct Case {
        std::u16string text;
        HRESULT result;
        CLSID clsid;  // what the call leaves
    };
    // The full form is 38 characters long. substr(1, 36) takes off both braces, substr(0, 37) only
    // the closing one, and the added brace makes the text one too long.
    std::vector<Case> cases = {
        {good, S_OK, registered},
        {u"{1f2e3d4c-5b6a-4978-8695-a4b3c2d1e0f9}", S_OK, registered},
        {u"{FEDCBA98-7654-3210-FFEE-DDCCBBAA9900}", REGDB_E_CLASSNOTREG, unregistered},
        {good.substr(1, 36), CO_E_CLASSSTRING, untouched},
        {good.substr(0, 37), CO_E_CLASSSTRING, untouched},
        {good + u"}", CO_E_CLASSSTRING, untouched},
        {u"", CO_E_CLASSSTRING, untouched},
    };
    // One character of the good text changed: a brace, a hyphen, a digit.
    for (const auto& [at, character] : {std::pair{0, u'['},
                                        {37, u']'},
                                        {9, u'0'},
                                        {14, u'0'},
                                        {19, u'0'},
                                        {24, u'0'},
                                        {1, u'G'},
                                        {36, u' '},
                                        {10, u'+'},
                                        {20, u'-'}}) {
        // Positions 0 and 37 are the braces, 9, 14, 19 and 24 the hyphens, and the others digits.
        // The '+' at 10 and '-' at 20 each begin a group, where a lenient number parser such as
        // strtoul would accept a sign.
        std::u16string text = good;
        text[static_cast<std::size_t>(at)] = character;
        cases.push_back({text, CO_E_CLASSSTRING, untouched});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        CLSID clsid = untouched;
        EXPECT_EQ(CLSIDFromString(c.text.c_str(), &clsid), c.result);
        EXPECT_TRUE(IsEqualGUID(clsid, c.clsid));
    }
    CLSID clsid = untouched;
    // A null pointer is told apart from empty text, which gives CO_E_CLASSSTRING in the table
    // above.
    EXPECT_EQ(CLSIDFromString(nullptr, &clsid), E_INVALIDARG);
    EXPECT_EQ(CLSIDFromString(good.c_str(), nullptr), E_INVALIDARG);
}
}  // namespace
