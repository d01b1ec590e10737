#include "viewer/JoysticksView.h"

#include "viewer/PadscopeDoc.h"

IMPLEMENT_DYNCREATE(CJoysticksView, CView)

BEGIN_MESSAGE_MAP(CJoysticksView, CView)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CJoysticksView::OnCreate(CREATESTRUCT* /*cs*/) {
    if (auto* padscopeDoc = dynamic_cast<CPadscopeDoc*>(GetDocument())) {
        padscopeDoc->joysticksView = this;
    }
    return 0;
}

void CJoysticksView::ShowStatus() {}
