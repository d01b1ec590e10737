/*
 * Embeds a live joystick test panel in a view. The constructor reads the application's current
 * joystick once, so theApp.currentJoystick must be a valid index into theApp.context by then.
 * OnCreate gives the panel its window, and OnSize stretches it with the view.
 */
#include "viewer/TestView.h"

#include "platform/ui/Accessibility.h"
#include "shared/testpanel/TestPanelIds.h"
#include "viewer/JoyTreeView.h"
#include "viewer/PadscopeApp.h"
#include "viewer/resources/ViewerResources.h"

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
TestPanelSettings ViewerPanel() {
    return TestPanelSettings{ModelSettings{Deliverable::Viewer, &theApp.typeList},
                             &ViewerResourceModule()};
}
}  // namespace

CTestView::CTestView()
    : testDialog(nullptr, theApp.context[static_cast<std::size_t>(theApp.currentJoystick)],
                 ViewerPanel()) {}

int CTestView::OnCreate(CREATESTRUCT* /*cs*/) {
    // Screen readers call the pane after the joystick's tree entry.
    SetAccessibleName(*this, JoystickEntryText(testDialog.info.joystickId).c_str());
    RECT client{};
    GetClientRect(&client);
    // A panel that cannot be made leaves the view empty.
    if (testDialog.Create(IDD_JOYSTICK_TEST_PANEL, this)) {
        testDialog.MoveWindow(0, 0, client.right - client.left, client.bottom - client.top);
        testDialog.ShowWindow(SW_SHOWNORMAL);
        testDialog.UpdateWindow();
    }
    // Zero lets the view's creation go on, with or without a panel.
    return 0;
}

void CTestView::OnSize(UINT /*type*/, int cx, int cy) {
    if (testDialog.GetSafeHwnd() != nullptr) {
        // GetWindowRect answers in screen coordinates, but a child is placed in its parent's,
        // hence the conversion; the panel keeps its corner and only its size changes.
        RECT placed{};
        testDialog.GetWindowRect(&placed);
        ScreenToClient(&placed);
        testDialog.MoveWindow(placed.left, placed.top, cx, cy);
    }
}

void CTestView::OnDraw(CDC* /*dc*/) {}
