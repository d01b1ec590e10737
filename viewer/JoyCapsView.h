#pragma once
// The right pane for a joystick's "joyGetDevCaps()" entry. The capability table comes with
// the table views; for now the view holds the joystick it was asked to show.

#include "platform/ui/View.h"

class CJoyCapsView : public CView {
    DECLARE_DYNCREATE(CJoyCapsView)

public:
    void ShowCaps(int joystick);
    int shownJoystick = -1;

protected:
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()
};
