/*
 * Fills the table of joystick slots by asking the driver about each one in turn. ShowStatus does
 * the work, both when the tree selects "Devices" and when the frame posts WM_REFRESH_VIEW after a
 * configuration change.
 */
#include "viewer/JoysticksView.h"

#include "platform/joystick/Joystick.h"
#include "platform/ui/Accessibility.h"
#include "viewer/JoyTreeView.h"
#include "viewer/MainFrame.h"
#include "viewer/PadscopeDoc.h"
#include "viewer/resources/ResourceIds.h"

IMPLEMENT_DYNCREATE(CJoysticksView, CJoyTableView)

BEGIN_MESSAGE_MAP(CJoysticksView, CJoyTableView)
ON_WM_CREATE()
ON_MESSAGE(WM_REFRESH_VIEW, OnRefreshView)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnToolTipText)
END_MESSAGE_MAP()

namespace {
constexpr CJoyTableView::Headers kJoystickHeaders{"Joystick        ", "Status          ",
                                                  "Description              "};
}

CJoysticksView::CJoysticksView() : CJoyTableView(kJoystickHeaders, LVS_SINGLESEL) {}

int CJoysticksView::OnCreate(CREATESTRUCT* /*cs*/) {
    if (auto* padscopeDoc = dynamic_cast<CPadscopeDoc*>(GetDocument())) {
        padscopeDoc->joysticksView = this;
    }
    EnableToolTips(TRUE);
    SetAccessibleName(*this, kDevicesEntryText);
    return 0;
}

void CJoysticksView::ShowStatus() {
    // Must come before the cells are written: it empties the table and makes the rows that the
    // loop addresses by joystick index.
    SetupTable(IDS_JOYSTICK_ROWS);
    SetColumnWidths();
    for (UINT joystick = 0; joystick < MAX_JOYSTICKS; ++joystick) {
        JOYINFOEX position{};
        // joyGetPosEx needs the size and flags filled in beforehand. Only the result code is used
        // here; codes other than success and unplugged, such as a missing driver, show as "Error".
        position.dwSize = sizeof position;
        position.dwFlags = JOY_RETURNALL;
        const MMRESULT result = joyGetPosEx(joystick, &position);
        const char* status = result == JOYERR_NOERROR     ? "OK"
                             : result == JOYERR_UNPLUGGED ? "Unplugged"
                                                          : "Error";
        SetCell(static_cast<int>(joystick), 1, status);
    }
    UpdateWindow();
}

LRESULT CJoysticksView::OnRefreshView(WPARAM /*wParam*/, LPARAM lParam) {
    ShowStatus();
    return lParam;
}

BOOL CJoysticksView::OnToolTipText(UINT /*id*/, NMHDR* header, LRESULT* /*result*/) {
    // A string literal satisfies the rule that the text outlives the request.
    SetHeaderToolTip(header, "These are Joysticks data items");
    return FALSE;
}
