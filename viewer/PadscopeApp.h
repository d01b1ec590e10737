#pragma once
// The viewer's application object: the configuration of all sixteen joysticks that every view
// reads, the vendor types, and the joystick a new test view shows. One static instance.

#include "platform/ui/WinApp.h"
#include "shared/model/JoyContext.h"
#include "shared/model/OEMTypeList.h"

class CPadscopeApp : public CWinApp {
public:
    CPadscopeApp();
    ~CPadscopeApp() override;

    // Ends at once (FALSE) when another instance runs, after bringing that one to the front.
    BOOL InitInstance() override;
    // TRUE when no other instance of the program runs.
    BOOL EnsureSingleInstance();
    // The start-up after the single-instance rule: the joysticks and vendor types are read,
    // the profile settings loaded and the command line processed (New opens the frame).
    BOOL LoadAndCreateFrame();
    void OnAppAbout();

    CJoyContext context;
    COEMTypeList typeList;
    int currentJoystick = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

// The registered "MSJSTICK_VJOYD_MSGSTR" message, obtained before theApp is constructed.
extern UINT driverChangeMessage;
extern CPadscopeApp theApp;
