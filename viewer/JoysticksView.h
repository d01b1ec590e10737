#pragma once
// The right pane for the tree's "Devices" entry: the status of the sixteen joysticks. The
// table itself comes with the joystick list; for now the view is the pane's real occupant
// and registers itself with the document.

#include "platform/ui/View.h"

class CJoysticksView : public CView {
    DECLARE_DYNCREATE(CJoysticksView)

public:
    // Fills the status table; nothing to fill until the table exists.
    void ShowStatus();

protected:
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()
};
