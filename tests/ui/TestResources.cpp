/*
 * Defines the dialogs the UI tests open, as constant tables built at compile time. Control arrays
 * feed dialog templates, the templates are listed by pointer in one array, and the module record
 * points at that array. Tests receive the module from TestResources and choose a dialog by its id.
 */
#include "tests/ui/TestResources.h"

#include "platform/ui/DialogTemplate.h"

namespace {
constexpr DialogControl geometryControls[] = {
    rc::LText("&Name:", 1000, 7, 9, 40, 8),
    rc::EditText(1001, 50, 7, 100, 12),
    rc::BlackFrame(kHiddenFrame, 7, 30, 50, 50).Hidden(),
    rc::DefPushButton("OK", IDOK, 103, 81, 50, 14),
    rc::PushButton("Cancel", IDCANCEL, 47, 81, 50, 14),
};

// WS_GROUP on the first radio button opens the group and on the edit field starts the next, so
// exactly three buttons exclude one another.
constexpr DialogControl exchangeControls[] = {
    rc::AutoRadioButton("2 Buttons", kTwoButtons, 10, 10, 60, 10, WS_GROUP | WS_TABSTOP),
    rc::AutoRadioButton("4 Buttons", kFourButtons, 10, 22, 60, 10),
    rc::AutoRadioButton("Other", kOtherCount, 10, 34, 40, 10),
    rc::EditText(kCountEdit, 52, 33, 20, 12, ES_AUTOHSCROLL | WS_GROUP),
    rc::AutoCheckBox("Generates &Keystrokes", kKeystrokes, 10, 50, 100, 10),
    rc::Auto3State("Has POV Hat", kDetails, 10, 62, 100, 10),
    rc::DefPushButton("OK", IDOK, 80, 80, 50, 14),
    rc::PushButton("Cancel", IDCANCEL, 20, 80, 50, 14),
};

// The Close button carries IDOK, so pressing it counts as OK.
constexpr DialogControl listControls[] = {
    rc::ListView(kList, 7, 7, 246, 60,
                 LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP),
    rc::DefPushButton("Close", IDOK, 203, 119, 50, 14),
};

// Names its window class as text instead of using a helper for a known kind of control.
constexpr DialogControl unknownClassControls[] = {
    rc::Control("msctls_trackbar32", "", 1001, WS_BORDER, 7, 7, 100, 60),
    rc::DefPushButton("OK", IDOK, 103, 81, 50, 14),
};

constexpr DialogTemplate geometryDialog =
    rc::Dialog(kGeometryDialog, "Geometry", 160, 102, rc::modalFrame, geometryControls);
constexpr DialogTemplate exchangeDialog =
    rc::Dialog(kExchangeDialog, "Exchange", 140, 100, rc::modalFrame, exchangeControls);

constexpr DialogTemplate listDialog =
    rc::Dialog(kListDialog, "List", 260, 140, rc::modalFrameWithHelp, listControls);

constexpr DialogTemplate unknownClassDialog =
    rc::Dialog(kUnknownClassDialog, "Unknown", 160, 102, rc::modalFrame, unknownClassControls);

// A new template must be added here to be found; its count in the module follows through
// std::size.
constexpr const DialogTemplate* dialogs[] = {&geometryDialog, &exchangeDialog, &listDialog,
                                             &unknownClassDialog};

constexpr ResourceModule module = {"uitest",           nullptr, 0, dialogs,
                                   std::size(dialogs), nullptr, 0, ":/uitest"};
}  // namespace

// The module has static storage, so the pointer stays valid and callers must not free it.
const ResourceModule* TestResources() {
    return &module;
}
