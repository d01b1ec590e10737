#pragma once
// The right pane for a joystick entry: the test panel of the joystick the application names
// when the view is created. The panel itself comes with the test view.

#include "platform/ui/View.h"

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)

public:
    int joystick = 0;

protected:
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()
};
