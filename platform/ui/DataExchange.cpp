/*
 * Moves values between a dialog's variables and its controls: with m_bSaveAndValidate set the
 * controls are read, otherwise they are filled. The value exchanges find their control through
 * CDataExchange, which remembers the last id, so a DDV_ check must directly follow the exchange of
 * the value it checks. A bad value shows a message and calls Fail, after which later exchanges
 * return at once; values read before that stay changed. A missing button or edit control is
 * skipped and does not fail the exchange.
 */
#include "platform/ui/DataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QAbstractButton>
#include <QWidget>

#include "platform/base/ResourceModule.h"
#include "platform/base/UserServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/Wnd.h"

namespace {
constexpr const char* kParseInt = "Please enter an integer.";
constexpr const char* kParseIntRange = "Please enter an integer between %1 and %2.";

// Optional blanks, an optional sign, decimal digits, optional blanks; within int's range.
bool ParseInt(const std::string& text, int& value) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') {
        ++begin;
    }
    if (*begin == '\0') {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // refuse a good number.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // Where long has 64 bits, strtol accepts 3000000000 and the comparison with INT_MAX refuses
    // it; where long has 32 bits, ERANGE does.
    if (end == begin || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    if (*end != '\0') {
        return false;
    }
    // The only write to `value`: "12 " gives 12, while "12a" or an empty text leaves the caller's
    // number as it was.
    value = static_cast<int>(parsed);
    return true;
}

bool IsRadioButton(QWidget* widget) {
    // The widget type is tested first because the low style bits mean something else for controls
    // that are not buttons.
    if (qobject_cast<QAbstractButton*>(widget) == nullptr) {
        return false;
    }
    const DWORD type = bcui::StoredStyle(widget) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The control's object when it is a button: the object attached to it may be of any class.
CButton* ButtonControl(HWND control, int id) {
    CWnd* wnd = CWnd::FromHandle(control);
    if (wnd == nullptr) {
        return nullptr;
    }
    if (!wnd->IsKindOf(RUNTIME_CLASS(CButton))) {
        std::fprintf(stderr, "data exchange: control %d is a %s, not a button\n", id,
                     wnd->GetRuntimeClass()->className);
        return nullptr;
    }
    return static_cast<CButton*>(wnd);
}

// The validation messages carry the name of the application whose dialog it is (the applet's
// inside the Control Panel host), found through the module of the dialog's resources.
void ValidationMessage(const CDataExchange* dx, const char* text) {
    // Used when the exchange has no window or its window is not a CDialog.
    const ResourceModule* resources = AfxGetResourceModule();
    if (dx->m_pDlgWnd != nullptr && dx->m_pDlgWnd->IsKindOf(RUNTIME_CLASS(CDialog))) {
        resources = static_cast<const CDialog*>(dx->m_pDlgWnd)->Resources();
    }
    bcui::ApplicationMessageBox(bcui::ApplicationOfModule(resources), text, MB_ICONEXCLAMATION);
}
}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
    lastControlId = id;
    // Cleared for each control, so Fail selects text only if the last one was prepared as an edit
    // field.
    lastControlIsEdit = false;
    return GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    const HWND control = PrepareCtrl(id);
    // Must come after PrepareCtrl, which clears the flag.
    lastControlIsEdit = true;
    return control;
}

void CDataExchange::Fail() {
    // Set before the control is looked up, so the exchange counts as failed even if the control
    // does not exist.
    failed = true;
    CWnd* control = m_pDlgWnd->GetDlgItem(lastControlId);
    if (control == nullptr) {
        return;
    }
    control->SetFocus();
    if (lastControlIsEdit) {
        // The range 0 to -1 selects the whole text, so the user's next typing replaces it.
        control->SendMessage(EM_SETSEL, 0, -1);
    }
}

// Walks the dialog's direct children from the first control to the next one with WS_GROUP and
// numbers only the radio buttons. In a run of radio button, label, radio button with the last one
// checked, `value` becomes 1. When filling, a `value` of -1 matches no index and unchecks them
// all.
void DDX_Radio(CDataExchange* dx, int firstId, int& value) {
    if (dx->Failed()) {
        return;
    }
    const HWND first = dx->PrepareCtrl(firstId);
    QWidget* dialog = WidgetFromHandle(dx->m_pDlgWnd->m_hWnd);
    if (first == nullptr || dialog == nullptr) {
        return;
    }
    // Done only once the first control is found, so a missing group leaves `value` unchanged.
    if (dx->m_bSaveAndValidate) {
        value = -1;
    }
    bool inGroup = false;
    int index = 0;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const HWND handle = HandleFromWidget(child);
        if (handle == nullptr) {
            continue;
        }
        if (!inGroup) {
            // The first control normally has WS_GROUP itself; the test for the end of the group is
            // in the other branch, so it applies only to the controls after it.
            inGroup = handle == first;
            if (!inGroup) {
                continue;
            }
        } else if ((bcui::StoredStyle(child) & WS_GROUP) != 0) {
            break;
        }
        if (!IsRadioButton(child)) {
            continue;
        }
        CButton* button = ButtonControl(handle, bcui::ControlId(child));
        if (button == nullptr) {
            continue;
        }
        if (dx->m_bSaveAndValidate) {
            if (button->GetCheck() == BST_CHECKED) {
                value = index;
            }
        } else {
            button->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (dx->Failed()) {
        return;
    }
    CButton* button = ButtonControl(dx->PrepareCtrl(id), id);
    if (button == nullptr) {
        return;
    }
    if (dx->m_bSaveAndValidate) {
        value = button->GetCheck();
    } else {
        button->SetCheck(value);
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    if (dx->Failed()) {
        return;
    }
    CWnd* edit = CWnd::FromHandle(dx->PrepareEditCtrl(id));
    if (edit == nullptr) {
        return;
    }
    if (!dx->m_bSaveAndValidate) {
        edit->SetWindowText(std::to_string(value).c_str());
        return;
    }
    // On failure `value` keeps its old number, since ParseInt writes only on success.
    if (!ParseInt(edit->GetWindowText(), value)) {
        ValidationMessage(dx, kParseInt);
        dx->Fail();
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // An object that already has a window is left alone, so UpdateData can run the same exchange
    // again and again.
    if (dx->Failed() || control.m_hWnd != nullptr) {
        return;
    }
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
    // Both limits are allowed values, and nothing is checked while the controls are being filled.
    if (!dx->m_bSaveAndValidate || dx->Failed() || (value >= minValue && value <= maxValue)) {
        return;
    }
    std::string message = kParseIntRange;
    // For limits 1 and 10 the message reads "Please enter an integer between 1 and 10."
    message.replace(message.find("%1"), 2, std::to_string(minValue));
    message.replace(message.find("%2"), 2, std::to_string(maxValue));
    ValidationMessage(dx, message.c_str());
    dx->Fail();
}
