// A library with an application object that takes its name by default and a runtime class
// of its own, for WinAppTest.

#include "platform/base/Object.h"
#include "platform/ui/WinApp.h"

extern "C" const char* NamedAppName();
extern "C" const char* NamedAppAsked();
extern "C" int NamedAppMessageBox();

namespace {
CWinApp app;

class CNamedPanel : public CCmdTarget {
    DECLARE_DYNCREATE(CNamedPanel)
};
IMPLEMENT_DYNCREATE(CNamedPanel, CCmdTarget)
}  // namespace

extern "C" const char* NamedAppName() {
    return app.m_pszAppName;
}

// The application object the library's own code gets.
extern "C" const char* NamedAppAsked() {
    const CWinApp* asked = AfxGetApp();
    return asked != nullptr ? asked->m_pszAppName : "";
}

extern "C" int NamedAppMessageBox() {
    return AfxMessageBox("Calibration saved.");
}
