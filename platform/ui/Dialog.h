#pragma once
// CDialog: a window built from a numbered dialog template of a resource module. Run modally
// with DoModal (a nested event loop on the UI thread that ends with EndDialog's value), or
// created modeless with Create: a child panel when the template has WS_CHILD, else a
// top-level window.
//
// Keys and frame: Escape and the close box send IDCANCEL (OnCancel); Enter presses the
// focused push button, else the default push button, else sends IDOK (OnOK). Mnemonics
// ("&Calibrate") work with Alt and, while the focus is not in an edit, without it.

#include <cstdint>

#include "platform/base/ResourceModule.h"
#include "platform/base/UserServices.h"
#include "platform/ui/Wnd.h"

struct DialogTemplate;
class CDataExchange;
namespace bcui {
class ModalLoop;
}

using INT_PTR = std::intptr_t;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    using CWnd::Create;
    CDialog();
    // The template is looked up when the dialog is created, in `resources` or else the current
    // resource module.
    explicit CDialog(UINT id, CWnd* parent = nullptr, const ResourceModule* resources = nullptr);

    // EndDialog's value; -1 when the template is missing or a quit request ended the loop.
    virtual INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);
    // Loads the controls from the members (FALSE) or saves and validates them (TRUE); FALSE
    // when validation failed (the user has been told and the field has the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void GotoDlgCtrl(CWnd* control);
    // Dialog units of this dialog's font to pixels.
    void MapDialogRect(LPRECT rect) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    UINT IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, UINT check);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The module the template comes from: `module`, else the current one.
    const ResourceModule* Resources() const;

protected:
    DECLARE_MESSAGE_MAP()

protected:
    UINT templateId = 0;
    CWnd* parentWindow = nullptr;
    const ResourceModule* module = nullptr;

private:
    BOOL CreateFromTemplate(bool modal);
    int modalResult = -1;
    bool ended = false;
    bcui::ModalLoop* modalLoop = nullptr;
};
