#pragma once
// The right pane for a joystick entry: the live test panel of the joystick the application
// named when the view was made, filling the view. Another joystick always means another view,
// and so another panel; the panel's timer ends with the view's window.

#include "platform/ui/View.h"
#include "shared/testpanel/JoystickTestDlg.h"

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)

public:
    CTestView();

    void OnDraw(CDC* dc) override;

    CJoystickTestDlg testDialog;

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
