#include "viewer/TestView.h"

#include "viewer/PadscopeApp.h"

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CTestView::OnCreate(CREATESTRUCT* /*cs*/) {
    joystick = theApp.currentJoystick;
    return 0;
}
