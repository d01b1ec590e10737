// A library whose application object takes its name by default, for WinAppTest.

#include "platform/ui/WinApp.h"

extern "C" const char* NamedAppName();

namespace {
CWinApp app;
}  // namespace

extern "C" const char* NamedAppName() {
    return app.m_pszAppName;
}
