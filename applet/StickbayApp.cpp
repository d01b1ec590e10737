#include "applet/StickbayApp.h"

#include "platform/messages/Messages.h"
#include "platform/shell/ModuleHelp.h"
#include "shared/graphics/GraphicsSettings.h"

namespace {
constexpr ModelSettings appletModel(const COEMTypeList* typeList) {
    return ModelSettings{Deliverable::Applet, typeList};
}
}  // namespace

CStickbayApp::CStickbayApp()
    : CWinApp(nullptr),
      loadedContext(appletModel(&typeList)),
      workingContext(appletModel(&typeList)),
      typeList(Deliverable::Applet) {
    // Images come from "bc.cpl", and the user hears when it cannot be found.
    SetGraphicsDeliverable(Deliverable::Applet);
}

CStickbayApp::~CStickbayApp() = default;

const std::string& CStickbayApp::HelpFile() {
    if (helpFile.empty()) {
        helpFile = ModuleHelpFile(this);
    }
    return helpFile;
}

// Definition order is initialisation order within this file: the message number first.
UINT driverChangeMessage = RegisterWindowMessageA("MSJSTICK_VJOYD_MSGSTR");
CStickbayApp theApp;
