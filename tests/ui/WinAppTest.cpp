// The application object's default name: the file name, without extension, of the program or
// library that holds it.

#include <dlfcn.h>

#include <string>

#include "platform/base/Object.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiTest.h"

namespace {

// Loads a shared library that holds its own application object and calls its exported functions,
// to compare what the library's code and the program's code each see as their application. The
// names must differ by module while the library is loaded, and its runtime class must be gone once
// dlclose has run. Each test therefore finishes with the library's functions before closing it.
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

TEST_F(WinAppTest, ALibrarysCodeGetsItsOwnApplicationAndItsClassesGoWhenItUnloads) {
    void* library = dlopen(BC_UI_NAMED_APP, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using NameFunction = const char* (*)();
    using BoxFunction = int (*)();
    const auto asked = reinterpret_cast<NameFunction>(dlsym(library, "NamedAppAsked"));
    const auto box = reinterpret_cast<BoxFunction>(dlsym(library, "NamedAppMessageBox"));
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(asked(), "named");
    EXPECT_STREQ(AfxGetApp()->m_pszAppName, "UiTest") << "the program keeps its own";
    box();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].caption, "named");
    // Found while the library is loaded, so the null result after dlclose proves a removal and not
    // a class that was never there.
    EXPECT_NE(CRuntimeClass::FromName("CNamedPanel"), nullptr);
    dlclose(library);
    // An entry left in the chain would point into unmapped memory.
    EXPECT_EQ(CRuntimeClass::FromName("CNamedPanel"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CDialog"), nullptr) << "the rest of the chain stays";
}

}  // namespace
