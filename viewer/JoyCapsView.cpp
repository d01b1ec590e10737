/*
 * Fills the table for one joystick's capability record. ShowCaps remembers the joystick, rebuilds
 * the rows with their names, asks the driver and hands the record to ShowRecord, which writes the
 * value and description columns. A refresh message repeats this for the remembered joystick. On
 * creation the view registers itself with the document as capsView.
 */
#include "viewer/JoyCapsView.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/joystick/Joystick.h"
#include "viewer/JoyTreeView.h"
#include "viewer/MainFrame.h"
#include "viewer/PadscopeDoc.h"
#include "viewer/resources/ResourceIds.h"

IMPLEMENT_DYNCREATE(CJoyCapsView, CJoyTableView)

BEGIN_MESSAGE_MAP(CJoyCapsView, CJoyTableView)
ON_WM_CREATE()
ON_MESSAGE(WM_REFRESH_VIEW, OnRefreshView)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnToolTipText)
END_MESSAGE_MAP()

namespace {
std::string Number(long value) {
    // Room for the longest 64-bit value: 20 characters with its sign, plus the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

// Reads the unsigned field as signed 32-bit, so 4294967295 shows as -1.
std::string Signed(UINT value) {
    return Number(static_cast<std::int32_t>(value));
}

// The driver's texts need not end inside their fields.
template <std::size_t N>
std::string Text(const char (&field)[N]) {
    // strnlen stops at the field's size when there is no terminator, so the read stays inside the
    // array.
    return std::string(field, strnlen(field, N));
}
}  // namespace

CJoyCapsView::CJoyCapsView() : CJoyTableView(kPropertyHeaders, LVS_SINGLESEL) {}

int CJoyCapsView::OnCreate(CREATESTRUCT* /*cs*/) {
    if (auto* padscopeDoc = dynamic_cast<CPadscopeDoc*>(GetDocument())) {
        padscopeDoc->capsView = this;
    }
    EnableToolTips(TRUE);
    return 0;
}

void CJoyCapsView::ShowCaps(int joystickIndex) {
    // Stored before the driver is asked, so a later refresh retries this joystick even if the call
    // fails.
    joystick = joystickIndex;
    NameAfterEntry(joystick, kCapsEntryText);
    // Has to come before the cells are written: it clears the table and creates the rows that
    // ShowRecord fills.
    SetupTable(IDS_CAPS_ROWS);
    SetColumnWidths();
    JOYCAPSA caps{};
    if (joyGetDevCapsA(static_cast<UINT_PTR>(joystick), &caps, sizeof caps) != JOYERR_NOERROR) {
        return;
    }
    ShowRecord(caps);
}

void CJoyCapsView::ShowRecord(const JOYCAPSA& caps) {
    // A value meets its row name by position alone, so this order has to match the names in
    // IDS_CAPS_ROWS. Inserting an entry in one place shifts each later value against its name.
    const struct {
        std::string value;
        const char* description;
    } rows[] = {
        {Number(caps.wMid), "manufacturer ID"},
        {Number(caps.wPid), "product ID"},
        {Text(caps.szPname), "product name"},
        {Signed(caps.wXmin), "minimum x position value"},
        {Signed(caps.wXmax), "maximum x position value"},
        {Signed(caps.wYmin), "minimum y position value"},
        {Signed(caps.wYmax), "maximum y position value"},
        {Signed(caps.wZmin), "minimum z position value"},
        {Signed(caps.wZmax), "maximum z position value"},
        {Signed(caps.wNumButtons), "number of buttons"},
        {Signed(caps.wPeriodMin), "minimum message period when captured"},
        {Signed(caps.wPeriodMax), "maximum message period when captured"},
        {Signed(caps.wRmin), "minimum r position value"},
        {Signed(caps.wRmax), "maximum r position value"},
        {Signed(caps.wUmin), "minimum u (5th axis) position value"},
        {Signed(caps.wUmax), "maximum u (5th axis) position value"},
        {Signed(caps.wVmin), "minimum u (6th axis) position value"},
        {Signed(caps.wVmax), "maximum u (6th axis) position value"},
        {Signed(caps.wCaps), "joystick capabilites"},
        {Signed(caps.wMaxAxes), "maximum number of axes supported"},
        {Signed(caps.wNumAxes), "number of axes in use"},
        {Signed(caps.wMaxButtons), "maximum number of buttons supported"},
        {Text(caps.szRegKey), "registry key"},
        {Text(caps.szOEMVxD), "OEM VxD in use"},
    };
    int row = 0;
    for (const auto& field : rows) {
        SetCell(row, 1, field.value.c_str());
        SetCell(row, 2, field.description);
        ++row;
    }
    // Paints the new cells now and does not wait for the next paint message.
    UpdateWindow();
}

LRESULT CJoyCapsView::OnRefreshView(WPARAM /*wParam*/, LPARAM lParam) {
    ShowCaps(joystick);
    // Hands lParam back unchanged as the message's result.
    return lParam;
}

BOOL CJoyCapsView::OnToolTipText(UINT /*id*/, NMHDR* header, LRESULT* /*result*/) {
    SetHeaderToolTip(header, "These are JOYCAPS data items");
    return FALSE;
}
