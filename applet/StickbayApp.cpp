#include "applet/StickbayApp.h"

#include "platform/messages/Messages.h"

namespace {
constexpr ModelSettings appletModel(const COEMTypeList* typeList) {
    return ModelSettings{Deliverable::Applet, typeList};
}
}  // namespace

CStickbayApp::CStickbayApp()
    : CWinApp(nullptr),
      loadedContext(appletModel(&typeList)),
      workingContext(appletModel(&typeList)),
      typeList(Deliverable::Applet) {}

CStickbayApp::~CStickbayApp() = default;

// Definition order is initialisation order within this file: the message number first.
UINT driverChangeMessage = RegisterWindowMessageA("MSJSTICK_VJOYD_MSGSTR");
CStickbayApp theApp;
