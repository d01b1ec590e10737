/*
 * Loads real applet libraries through CplModule and checks them from two sides: what the module
 * reports, and the lines the applet appends to a trace file as messages reach it. The fixture
 * names the trace file in the environment and clears the applet's two switches, which a test may
 * then set to change its answers. Load returns an owning pointer, or null with the reason in
 * error. The session test reads the trace after the module is destroyed, so that the closing
 * messages are in it.
 */
#include "platform/controlpanel/CplModule.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/testing/UiTest.h"
#include "tests/controlpanel/TraceLines.h"
#include "tests/support/TestFolder.h"

namespace {
const HWND kHost = reinterpret_cast<HWND>(0x1234);

// RTLD_NOLOAD yields a handle only for a library already in the process, but that handle still
// counts as a reference. Without the dlclose the probe itself would keep the applet loaded.
bool IsLoaded(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        ::dlclose(handle);
    }
    return handle != nullptr;
}

// The test applet makes its icon with the framework, which needs the application.
class CplModuleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("BRINDLECRAFT_CPL_TRACE", folder.File("trace").c_str(), 1);
        ::unsetenv("BRINDLECRAFT_TESTAPPLET_INIT");
        ::unsetenv("BRINDLECRAFT_TESTAPPLET_SIZE");
    }

    std::vector<std::string> Trace() const { return TraceLines(folder.File("trace")); }

    TestFolder folder;
    const std::string applet = TESTAPPLET_PATH;
};

TEST_F(CplModuleTest, SessionSendsTheMessagesInOrderAndUnloads) {
    std::string error;
    {
        std::unique_ptr<CplModule> module = CplModule::Load(applet, kHost, error);
        ASSERT_NE(module, nullptr) << error;
        ASSERT_EQ(module->Applets().size(), 1U);
        const CplAppletInfo& info = module->Applets()[0];
        EXPECT_EQ(info.name, "Test Applet");
        EXPECT_EQ(info.info, "Checks the protocol");
        EXPECT_EQ(info.data, 42);
        EXPECT_TRUE(module->Open(0));
        EXPECT_FALSE(module->Open(1));
        EXPECT_TRUE(IsLoaded(applet));
    }
    EXPECT_FALSE(IsLoaded(applet));
    // The index 1 given to Open leaves no line. The 42 is the data from NEWINQUIRE, which has
    // replaced the 7 from INQUIRE.
    const std::vector<std::string> expected = {
        "INIT hwnd=0x1234",         "GETCOUNT hwnd=0x1234",    "INQUIRE 0 hwnd=0x1234",
        "NEWINQUIRE 0 hwnd=0x1234", "DBLCLK 0 42 hwnd=0x1234", "STOP 0 42 hwnd=0x1234",
        "EXIT hwnd=0x1234"};
    EXPECT_EQ(Trace(), expected);
}

TEST_F(CplModuleTest, DeclinedInitUnloadsWithoutAnotherMessage) {
    ::setenv("BRINDLECRAFT_TESTAPPLET_INIT", "0", 1);
    std::string error;
    EXPECT_EQ(CplModule::Load(applet, kHost, error), nullptr);
    EXPECT_NE(error.find(applet), std::string::npos) << error;
    EXPECT_NE(error.find("CPL_INIT"), std::string::npos) << error;
    EXPECT_FALSE(IsLoaded(applet));
    // No EXIT follows a declined INIT.
    EXPECT_EQ(Trace(), std::vector<std::string>{"INIT hwnd=0x1234"});
}

// The record is read whenever the applet writes a size the host knows, the 32-bit one
// included; otherwise the applet is listed under its file's name with the CPLINFO data.
TEST_F(CplModuleTest, RecordSizeDecidesWhetherTheRecordIsRead) {
    struct Case {
        long size;
        const char* name;
        LONG_PTR data;
    };
    // The sizes 0 and 300 match no known record, so the name comes from the file and the data is
    // the 7 that CPL_INQUIRE gave.
    for (const Case& c : {Case{244, "Test Applet", 42},
                          Case{static_cast<long>(sizeof(NEWCPLINFOA)), "Test Applet", 42},
                          Case{0, "testapplet", 7}, Case{300, "testapplet", 7}}) {
        ::setenv("BRINDLECRAFT_TESTAPPLET_SIZE", std::to_string(c.size).c_str(), 1);
        std::string error;
        std::unique_ptr<CplModule> module = CplModule::Load(applet, kHost, error);
        ASSERT_NE(module, nullptr) << error;
        ASSERT_EQ(module->Applets().size(), 1U);
        EXPECT_EQ(module->Applets()[0].name, c.name) << "dwSize " << c.size;
        EXPECT_EQ(module->Applets()[0].data, c.data) << "dwSize " << c.size;
    }
}

TEST_F(CplModuleTest, FilesThatAreNoAppletGiveOneLineNamingFileAndReason) {
    struct Case {
        std::string path;
        const char* reason;
    };
    // 200 bytes are more than an ELF header needs, so the loader objects to the content and not to
    // a short file.
    const std::string text = folder.Write("text.cpl", std::string(200, 'x'));
    for (const Case& c :
         {Case{folder.File("missing.cpl"), "No such file"},
          Case{folder.File(""), "not a regular file"}, Case{text, "invalid ELF header"},
          Case{NOENTRY_PATH, "does not export CPlApplet"}}) {
        std::string error;
        EXPECT_EQ(CplModule::Load(c.path, kHost, error), nullptr) << c.path;
        EXPECT_NE(error.find("\"" + c.path + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_TRUE(Trace().empty());
}
}  // namespace
