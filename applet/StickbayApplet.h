#pragma once
// The one applet of bc.cpl: its Control Panel entry and the controller list it opens.

#include "applet/PanelApplet.h"

class CStickbayApplet : public CPanelApplet {
public:
    ~CStickbayApplet() override = default;

    // Runs the controller list modally, owned by the Control Panel's window; always 1.
    LONG OnDblClk(HWND controlPanel, LPARAM appletIndex, LPARAM appletData) override;
    LONG OnNewInquire(LPARAM appletIndex, NEWCPLINFOA* info) override;
};
