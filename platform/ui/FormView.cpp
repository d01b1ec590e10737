#include "platform/ui/FormView.h"

#include <QWidget>

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateControls.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT id, const ResourceModule* resources)
    : templateId(id), module(resources) {}

BOOL CFormView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                       CWnd* parent, UINT id, CCreateContext* context) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId, module);
    if (dialogTemplate == nullptr) {
        return FALSE;
    }
    if (!CView::Create(className, windowName, style, rect, parent, id, context)) {
        return FALSE;
    }
    QWidget* widget = GetWidget();
    bcui::BuildTemplateControls(widget, *dialogTemplate, module);
    widget->setAutoFillBackground(true);
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

void CFormView::DoDataExchange(CDataExchange* /*dx*/) {}

BOOL CFormView::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.Failed() ? FALSE : TRUE;
}
