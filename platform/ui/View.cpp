/*
 * Ties a view window to its document, frame and splitter. Create leaves a context for WindowProc,
 * which joins the view to the document on WM_CREATE; WM_DESTROY takes it back out of the frame and
 * the document, and PostNcDestroy then ends the object. Painting passes through an event filter
 * that Create puts on the widget, while commands try the view before its document.
 */
#include "platform/ui/View.h"

#include <QEvent>
#include <QWidget>

#include "platform/ui/Dispatch.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/SplitterWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_COMMAND_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnNextPaneCmd)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {
// Runs the view's OnDraw before the widget paints itself. The view is looked up at each paint,
// not held: it deletes itself with its window.
class DrawHook : public QObject {
public:
    // The widget becomes the hook's QObject parent and deletes it, so Create need not keep the
    // pointer.
    DrawHook(QWidget* widget, HWND handle) : QObject(widget), window(handle) {}
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(window))) {
                // OnDraw receives a null CDC on this path, so an override must not dereference it.
                bcui::DispatchGuarded(window, [view] { view->OnDraw(nullptr); });
            }
        }
        // False lets the event travel on, so the widget's own painting still follows OnDraw.
        return false;
    }

private:
    HWND window;
};

// The search starts at the parent, so the window itself never matches, and the nearest ancestor of
// type T wins.
template <class T>
T* FindAncestor(const CWnd* wnd) {
    for (CWnd* parent = wnd->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (auto* found = dynamic_cast<T*>(CWnd::FromHandlePermanent(parent->m_hWnd))) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

BOOL CView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id, CCreateContext* context) {
    // Set before CWnd::Create because WM_CREATE arrives during that call and WindowProc reads the
    // context there.
    creationContext = context;
    const BOOL created = CWnd::Create(className, windowName, style, rect, parent, id);
    // A failed creation may already have deleted this object (PostNcDestroy).
    if (created) {
        creationContext = nullptr;
        QWidget* widget = GetWidget();
        // Without a focus policy the widget would not take focus by click or Tab; a policy already
        // chosen is kept.
        if (widget->focusPolicy() == Qt::NoFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        widget->installEventFilter(new DrawHook(widget, m_hWnd));
    }
    return created;
}

CFrameWnd* CView::GetParentFrame() const {
    return FindAncestor<CFrameWnd>(this);
}

CSplitterWnd* CView::GetParentSplitter() const {
    CWnd* parent = GetParent();
    return parent != nullptr ? dynamic_cast<CSplitterWnd*>(FromHandlePermanent(parent->m_hWnd))
                             : nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) {
    Invalidate(TRUE);
}

void CView::OnDraw(CDC* /*dc*/) {}

BOOL CView::OnCmdMsg(UINT id, UINT code) {
    return CWnd::OnCmdMsg(id, code) || (document != nullptr && document->OnCmdMsg(id, code));
}

bool CView::RoutesCommand(UINT id) const {
    return HasCommandHandler(id) || (document != nullptr && document->HasCommandHandler(id));
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE && creationContext != nullptr &&
        creationContext->m_pCurrentDoc != nullptr) {
        creationContext->m_pCurrentDoc->AddView(this);
    }
    if (message != WM_DESTROY) {
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The base class goes first, so WM_DESTROY handlers still find the document attached. Members
    // are read afterwards, so the object must outlive this message.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr, FALSE);
    }
    if (document != nullptr) {
        document->RemoveView(this);
    }
    return result;
}

void CView::PostNcDestroy() {
    delete this;
}

void CView::OnNextPaneCmd(UINT id) {
    if (CSplitterWnd* splitter = GetParentSplitter()) {
        // ID_PREV_PANE passes true and ID_NEXT_PANE false.
        splitter->ActivateNext(id == ID_PREV_PANE);
    }
}

void CView::OnSetFocus(CWnd* /*oldWindow*/) {
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() != this) {
        frame->SetActiveView(this, FALSE);
    }
}
