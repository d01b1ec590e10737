// The application object's default name: the file name, without extension, of the program or
// library that holds it.

#include <dlfcn.h>

#include <string>

#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiTest.h"

namespace {

class WinAppTest : public UiTest {};

TEST_F(WinAppTest, DefaultNameIsTheFileNameOfTheModuleHoldingTheObject) {
    void* library = dlopen(BC_UI_NAMED_APP, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using NameFunction = const char* (*)();
    const auto name = reinterpret_cast<NameFunction>(dlsym(library, "NamedAppName"));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name(), "named") << "the library's file, named.cpl";
    dlclose(library);

    const CWinApp onTheStack;
    EXPECT_STREQ(onTheStack.m_pszAppName, "ui_tests") << "no module holds it: the program's name";
    EXPECT_STREQ(AfxGetApp()->m_pszAppName, "UiTest") << "a name given is kept";
}

}  // namespace
