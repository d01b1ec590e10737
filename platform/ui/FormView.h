#pragma once
// CFormView: a view laid out by a dialog template, with dialog data exchange. The initial
// update loads the controls from the members (UpdateData(FALSE)).

#include "platform/ui/View.h"

class CDataExchange;
struct ResourceModule;

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)

public:
    using CView::Create;
    explicit CFormView(UINT id, const ResourceModule* resources = nullptr);

    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, CCreateContext* context) override;
    void OnInitialUpdate() override;
    virtual void DoDataExchange(CDataExchange* dx);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

private:
    UINT templateId;
    const ResourceModule* module;
};
