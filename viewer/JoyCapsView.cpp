#include "viewer/JoyCapsView.h"

#include "viewer/PadscopeDoc.h"

IMPLEMENT_DYNCREATE(CJoyCapsView, CView)

BEGIN_MESSAGE_MAP(CJoyCapsView, CView)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CJoyCapsView::OnCreate(CREATESTRUCT* /*cs*/) {
    if (auto* padscopeDoc = dynamic_cast<CPadscopeDoc*>(GetDocument())) {
        padscopeDoc->capsView = this;
    }
    return 0;
}

void CJoyCapsView::ShowCaps(int joystick) {
    shownJoystick = joystick;
}
