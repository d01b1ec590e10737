#pragma once
// The title panel in the right pane for the tree's root entry (template 136): the product
// name in a heavy font, the logo and two informational texts.

#include "platform/ui/Font.h"
#include "platform/ui/FormView.h"
#include "platform/ui/Static.h"

class CDevicesForm : public CFormView {
    DECLARE_DYNCREATE(CDevicesForm)

public:
    CDevicesForm();

    // Names the panel and its logo for screen readers once the template's controls exist.
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, CCreateContext* context) override;
    void DoDataExchange(CDataExchange* dx) override;
    // Every paint sets the title's font and text again.
    void OnDraw(CDC* dc) override;

    CFont titleFont;
    CStatic titleStatic;

protected:
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()
};
