#pragma once
// The applet library's application object: the joystick configuration every dialog reads and
// edits, the vendor types and the applet object. One static instance lives as long as the
// library; its members are constructed in declaration order and destroyed in reverse.

#include <string>

#include "applet/StickbayApplet.h"
#include "platform/ui/WinApp.h"
#include "shared/model/JoyContext.h"
#include "shared/model/OEMTypeList.h"

class CStickbayApp : public CWinApp {
public:
    CStickbayApp();
    ~CStickbayApp() override;

    CJoyContext loadedContext;   // the registry image, as last read
    CJoyContext workingContext;  // the copy the dialogs show and edit
    COEMTypeList typeList;
    CStickbayApplet applet;

    // The library's help file ("bc.hlp" beside bc.cpl), which the help call shows as the HTML
    // page installed beside it; set it to show another.
    const std::string& HelpFile();
    std::string helpFile;
};

// The registered "MSJSTICK_VJOYD_MSGSTR" message, obtained before theApp is constructed.
extern UINT driverChangeMessage;
extern CStickbayApp theApp;
