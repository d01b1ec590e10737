/*
 * Builds dialogs from templates and runs them, modal through DoModal or modeless through Create.
 * Both use CreateFromTemplate, which makes the window, attaches this object and adds the controls,
 * and then call OnInitDialog, which by default fills the controls through DoDataExchange. OnOK
 * reads them back and ends the dialog only if the exchange succeeds; OnCancel ends it without
 * reading. EndDialog records the result and stops the modal loop, after which DoModal destroys the
 * window and returns that result.
 */
#include "platform/ui/Dialog.h"

#include <cstdio>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QWidget>

#include "platform/base/UserServices.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/TemplateControls.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/WindowWidget.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {
bool IsAutoRadio(HWND control, DWORD style) {
    // The kind is checked as well, since the same type bits mean other things in other window
    // classes.
    return bcui::WindowTable::Instance().Kind(control) == bcui::WidgetKind::Button &&
           (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Every control's class is registered: a template is refused whole, before any window exists.
bool ControlClassesKnown(const DialogTemplate& dialogTemplate) {
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControl& control = dialogTemplate.controls[i];
        const bcui::WindowClass* windowClass =
            bcui::FindWindowClass(control.className != nullptr ? control.className : "");
        if (windowClass == nullptr || windowClass->makeWidget == nullptr) {
            std::fprintf(stderr, "dialog %u: no window class \"%s\" for control %d\n",
                         dialogTemplate.id, control.className != nullptr ? control.className : "",
                         control.id);
            return false;
        }
    }
    return true;
}

// Auto radio buttons of one WS_GROUP run exclude each other.
void GroupRadioButtons(QWidget* dialog, const DialogTemplate& dialogTemplate,
                       const std::vector<HWND>& controls) {
    QButtonGroup* group = nullptr;
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControl& control = dialogTemplate.controls[i];
        // A control of any kind with WS_GROUP ends the current run, and the next group is made
        // only when an auto radio button needs it. In radio, radio, check box with WS_GROUP,
        // radio, the first two exclude each other and the last is in a second group.
        if ((control.style & WS_GROUP) != 0) {
            group = nullptr;
        }
        if (!IsAutoRadio(controls[i], control.style)) {
            continue;
        }
        if (group == nullptr) {
            // The dialog is the group's parent and deletes it. A QButtonGroup is exclusive by
            // default, so no further setup is needed.
            group = new QButtonGroup(dialog);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(WidgetFromHandle(controls[i]))) {
            group->addButton(button);
        }
    }
}

void FocusFirstTabStop(QWidget* dialog) {
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Tests isHidden() and not isVisible(), because DoModal calls this before the dialog is
        // shown, when isVisible() is still false for its children. Qt remembers the focus widget
        // until the window becomes active.
        if ((bcui::StoredStyle(child) & WS_TABSTOP) != 0 && !child->isHidden() &&
            child->isEnabled()) {
            child->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
}  // namespace

namespace bcui {
// The widget must be registered already, or the base units are not stored. The font comes first
// because the base units are measured from it and each rectangle is scaled by them. The dialog's
// own rectangle is returned in pixels for the caller to apply.
QRect BuildTemplateControls(QWidget* widget, const DialogTemplate& dialogTemplate,
                            const ResourceModule* module) {
    const QFont font = DialogFont(dialogTemplate.fontFace, dialogTemplate.fontPoints);
    widget->setFont(font);
    const QSize baseUnits = DialogBaseUnits(font);
    const QRect frame = DialogUnitsToPixels(
        QRect(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy), baseUnits);
    // Kept for MapDialogRect, which converts with the same units later.
    if (WindowData* data = WindowTable::Instance().Data(HandleFromWidget(widget))) {
        data->baseUnitX = baseUnits.width();
        data->baseUnitY = baseUnits.height();
    }
    std::vector<HWND> controls;
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControl& control = dialogTemplate.controls[i];
        WindowSpec desc;
        desc.className = control.className;
        desc.text = control.text != nullptr ? control.text : "";
        desc.style = control.style;
        desc.exStyle = control.exStyle;
        desc.rect =
            DialogUnitsToPixels(QRect(control.x, control.y, control.cx, control.cy), baseUnits);
        desc.parent = widget;
        desc.id = control.id;
        desc.imageId = control.imageId;
        desc.module = module;
        const HWND handle = CreateWindowWidget(desc);
        // Added even when null, so that index i means the same control here and in the template
        // when GroupRadioButtons walks both.
        controls.push_back(handle);
        // Group boxes and frames are drawn around other controls; clicks go through them.
        if (QWidget* created = WidgetFromHandle(handle);
            qobject_cast<QGroupBox*>(created) != nullptr ||
            (WindowTable::Instance().Kind(handle) == WidgetKind::Static &&
             (control.style & SS_TYPEMASK) == SS_BLACKFRAME)) {
            created->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    // Runs after the loop because it needs the handles of all the controls.
    GroupRadioButtons(widget, dialogTemplate, controls);
    return frame;
}
}  // namespace bcui

CDialog::CDialog() = default;

CDialog::CDialog(UINT id, CWnd* parent, const ResourceModule* resources)
    : templateId(id), parentWindow(parent), module(resources) {}

// Fails before making a window when the template is missing, this object already has a window or a
// control's class is unknown. It neither shows the window nor calls OnInitDialog; both are left to
// the callers.
BOOL CDialog::CreateFromTemplate(bool modal) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId, module);
    if (dialogTemplate == nullptr || m_hWnd != nullptr || !ControlClassesKnown(*dialogTemplate)) {
        return FALSE;
    }
    QWidget* parentWidget = parentWindow != nullptr ? parentWindow->GetWidget() : nullptr;
    // WS_CHILD counts only for a modeless dialog; a modal one becomes a top-level window whatever
    // its template says.
    const bool child = !modal && (dialogTemplate->style & WS_CHILD) != 0;
    QWidget* widget = nullptr;
    if (child) {
        widget = new bcui::WindowWidget<QWidget>(parentWidget);
    } else {
        // The owner is the top-level window that contains the parent, which may itself be a
        // control or a child dialog.
        auto* dialog = new bcui::WindowWidget<QDialog>(
            parentWidget != nullptr ? parentWidget->window() : nullptr);
        // CustomizeWindowHint turns off Qt's default title bar buttons, so only those the
        // template's styles ask for are added below.
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if ((dialogTemplate->style & WS_SYSMENU) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if ((dialogTemplate->style & DS_CONTEXTHELP) != 0 ||
            (dialogTemplate->exStyle & WS_EX_CONTEXTHELP) != 0) {
            flags |= Qt::WindowContextHelpButtonHint;
        }
        dialog->setWindowFlags(flags);
        widget = dialog;
    }
    const HWND window = bcui::WindowTable::Instance().Register(widget, bcui::DialogWindowClass());
    bcui::DescribeWidget(widget, 0, dialogTemplate->style, dialogTemplate->exStyle,
                         dialogTemplate->caption != nullptr ? dialogTemplate->caption : "");
    // Comes before the controls are made, so that what they send to their parent can already find
    // this object.
    Attach(window);
    ownsWindow = true;

    const QRect frame = bcui::BuildTemplateControls(widget, *dialogTemplate, module);
    // A child takes its position and size from the template. A top-level dialog takes only the
    // size, which is then fixed; DoModal centres it later.
    if (child) {
        widget->setGeometry(frame);
    } else {
        widget->setFixedSize(frame.size());
        widget->setWindowTitle(
            ToQString(dialogTemplate->caption != nullptr ? dialogTemplate->caption : ""));
    }
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    ended = false;
    // The result if the window is destroyed without a call of EndDialog.
    modalResult = -1;
    if (!CreateFromTemplate(true)) {
        return -1;
    }
    QWidget* widget = GetWidget();
    const BOOL focusFirst = OnInitDialog();
    // OnInitDialog may already have called EndDialog or destroyed the window. The loop must not
    // start then, as the call that would stop it has already happened.
    if (!ended && m_hWnd != nullptr) {
        // An OnInitDialog that returns FALSE has set the focus itself, and it is left there.
        if (focusFirst) {
            FocusFirstTabStop(widget);
        }
        widget->setWindowModality(Qt::ApplicationModal);
        widget->adjustSize();
        CenterWindow();
        widget->show();
        bcui::ModalLoop loop;
        // Points to a local object, so it is set only while the loop runs and cleared right after.
        // EndDialog and WindowProc take null to mean that there is no loop to stop.
        modalLoop = &loop;
        loop.Run();
        modalLoop = nullptr;
    }
    DestroyWindow();
    return modalResult;
}

BOOL CDialog::Create(UINT id, CWnd* parent) {
    templateId = id;
    parentWindow = parent;
    ended = false;
    if (!CreateFromTemplate(false)) {
        return FALSE;
    }
    QWidget* widget = GetWidget();
    const BOOL focusFirst = OnInitDialog();
    // OnInitDialog may have destroyed the window, and then `widget` must not be used any more.
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    if (focusFirst) {
        FocusFirstTabStop(widget);
    }
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId, module);
    // Without WS_VISIBLE the dialog stays hidden and the caller has to show it.
    if ((dialogTemplate->style & WS_VISIBLE) != 0) {
        widget->show();
    }
    return TRUE;
}

// Does not destroy the window, so a handler that calls this can still use its controls afterwards.
// DoModal destroys it once the loop has returned; a modeless dialog is only hidden, and one that
// is a child window is not even that.
void CDialog::EndDialog(int result) {
    modalResult = result;
    ended = true;
    if (QWidget* widget = GetWidget(); widget != nullptr && widget->isWindow()) {
        widget->hide();
    }
    if (modalLoop != nullptr) {
        modalLoop->Exit();
    }
}

const ResourceModule* CDialog::Resources() const {
    return module != nullptr ? module : AfxGetResourceModule();
}

BOOL CDialog::OnInitDialog() {
    // An override has to call this base method, or UpdateData itself, for the controls to receive
    // their values.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed exchange leaves the dialog open so that the user can correct the field.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange* /*dx*/) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    // A new object for each pass, so an earlier failure does not block the next attempt.
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.Failed() ? FALSE : TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control != nullptr) {
        control->SetFocus();
    }
}

void CDialog::MapDialogRect(LPRECT rect) const {
    QWidget* widget = GetWidget();
    if (widget == nullptr || rect == nullptr) {
        return;
    }
    const bcui::WindowData* data = bcui::WindowTable::Instance().Data(m_hWnd);
    const QSize baseUnits(data->baseUnitX, data->baseUnitY);
    // Passes a width and height in and adds them to the corner afterwards, because QRect's right()
    // is one less than RECT's: left 10 and width 20 must give 30, not 29.
    const QRect pixels = bcui::DialogUnitsToPixels(
        QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
        baseUnits);
    *rect = RECT{pixels.left(), pixels.top(), pixels.left() + pixels.width(),
                 pixels.top() + pixels.height()};
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) {
    // Covers the ids from first to last, both included, and skips those without a control. For 101
    // to 103 with 102, only 102 ends up checked; a checkId outside the range unchecks them all.
    for (int id = firstId; id <= lastId; ++id) {
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
    }
}

UINT CDialog::IsDlgButtonChecked(int id) const {
    CWnd* item = GetDlgItem(id);
    // A missing control reads as BST_UNCHECKED.
    return item != nullptr ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

void CDialog::CheckDlgButton(int id, UINT check) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SendMessage(BM_SETCHECK, check);
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class handles the message first and `modalLoop` is read afterwards, so a handler
    // must not delete this object.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // A window destroyed without EndDialog (by itself or with its owner) ends its modal loop
    // too; nothing else would.
    if (message == WM_DESTROY && modalLoop != nullptr) {
        modalLoop->Exit();
    }
    return result;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        QWidget* widget = GetWidget();
        if (widget != nullptr && widget->isWindow()) {
            // Closing the window takes the same path as the Cancel button, so an overridden
            // OnCancel also decides whether the dialog may close.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
        // Returned without calling the base class, so a dialog that is a child window ignores
        // WM_CLOSE.
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
