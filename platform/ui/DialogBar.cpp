/*
 * Builds a control bar from a dialog template and ties it to its parent frame. Create makes the
 * panel, records its pixel size and registers the bar; UpdateDialogControls matches the enabled
 * state of its controls to the commands the target routes; WM_DESTROY ends the registration. The
 * frame pointer is set only while the bar is registered.
 */
#include "platform/ui/DialogBar.h"

#include <QFrame>
#include <QWidget>

#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtInterop.h"

IMPLEMENT_DYNAMIC(CDialogBar, CDialog)

BOOL CDialogBar::Create(CWnd* parent, UINT id, UINT style, UINT childId) {
    if (!CDialog::Create(id, parent)) {
        return FALSE;
    }
    barStyle = style;
    SetDlgCtrlID(static_cast<int>(childId));
    QWidget* widget = GetWidget();
    size = SIZE{widget->width(), widget->height()};
    widget->setAutoFillBackground(true);
    if (const DialogTemplate* dialogTemplate = FindDialogTemplate(id, module);
        dialogTemplate != nullptr && (dialogTemplate->style & WS_BORDER) != 0) {
        // The border, drawn over the panel's edge.
        auto* border = new QFrame(widget);
        border->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Mouse events pass through the border, and lower() puts it behind the sibling controls.
        border->setAttribute(Qt::WA_TransparentForMouseEvents);
        border->setGeometry(widget->rect());
        border->lower();
    }
    widget->show();
    // Stays null when the parent is not a CFrameWnd, and the bar then works unregistered.
    // Registration comes after style, id and size are set.
    frame =
        dynamic_cast<CFrameWnd*>(FromHandlePermanent(parent != nullptr ? parent->m_hWnd : nullptr));
    if (frame != nullptr) {
        frame->AddControlBar(this);
    }
    return TRUE;
}

void CDialogBar::UpdateDialogControls(const CFrameWnd& target) {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return;
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const HWND handle = HandleFromWidget(child);
        CWnd* control = handle != nullptr ? FromHandle(handle) : nullptr;
        const int id = control != nullptr ? control->GetDlgCtrlID() : 0;
        // Children without a window or a usable number are skipped; IDC_STATIC is -1, which reads
        // as 0xFFFF in 16 bits.
        if (control == nullptr || id <= 0 || id == 0xFFFF) {
            continue;
        }
        if (auto* button = dynamic_cast<CButton*>(control)) {
            const UINT type = button->GetButtonStyle() & BS_TYPEMASK;
            if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON ||
                type == BS_GROUPBOX) {
                continue;
            }
        }
        control->EnableWindow(target.RoutesCommand(static_cast<UINT>(id)) ? TRUE : FALSE);
    }
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Unregisters before the base class handles the message; clearing the pointer keeps a repeated
    // message from removing the bar twice.
    if (message == WM_DESTROY && frame != nullptr) {
        frame->RemoveControlBar(this);
        frame = nullptr;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
