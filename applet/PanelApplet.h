#pragma once
// The Control Panel's view of an applet: one virtual operation per CPL message it answers.
// The slots keep the alphabetical order of the messages' names.

#include "platform/base/WinTypes.h"
#include "platform/controlpanel/Cpl.h"

class CPanelApplet {
public:
    // Makes this object the target of CPlApplet.
    CPanelApplet();
    // Stops being the target when it is the current one.
    virtual ~CPanelApplet();
    CPanelApplet(const CPanelApplet&) = delete;
    CPanelApplet& operator=(const CPanelApplet&) = delete;

    virtual LONG OnDblClk(HWND controlPanel, LPARAM appletIndex, LPARAM appletData);
    virtual LONG OnExit();
    virtual LONG OnGetCount();
    virtual LONG OnInit();
    virtual LONG OnNewInquire(LPARAM appletIndex, NEWCPLINFOA* info);
    virtual LONG OnSelect(LPARAM appletIndex, LPARAM appletData);
    virtual LONG OnStop(LPARAM appletIndex, LPARAM appletData);

protected:
    // Writes the record as every applet of this library answers it: the 32-bit size, no flags,
    // help context or data, no help file.
    static void FillNewCplInfo(NEWCPLINFOA& info, HICON icon, const char* name, const char* about);
};

// The applet CPlApplet forwards to; set by the constructor, cleared by the destructor (the
// library unloading), so a late call finds no applet instead of a destroyed one.
extern CPanelApplet* currentApplet;

// Routes one Control Panel message to `applet`; values without a row answer 0 unforwarded.
LONG DispatchAppletMessage(CPanelApplet& applet, HWND controlPanel, UINT message, LPARAM lParam1,
                           LPARAM lParam2);
