#include "platform/ui/FrameWnd.h"

#include <algorithm>
#include <string>

#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include "platform/base/ResourceModule.h"
#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/DialogBar.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Document.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/SplitterWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowApi.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr int defaultWidth = 800;
constexpr int defaultHeight = 600;
// What Windows allows as a window's largest tracking size when nobody says otherwise.
constexpr LONG unlimited = QWIDGETSIZE_MAX;

int QtKey(WORD key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return key;
    }
    if (key >= VK_F1 && key < VK_F1 + 12) {
        return Qt::Key_F1 + static_cast<int>(key - VK_F1);
    }
    switch (key) {
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_DELETE:
            return Qt::Key_Delete;
        case VK_INSERT:
            return Qt::Key_Insert;
        case VK_TAB:
            return Qt::Key_Tab;
        default:
            return 0;
    }
}

QKeySequence Sequence(const ACCEL& accel) {
    const int key = QtKey(accel.key);
    if (key == 0 || (accel.fVirt & FVIRTKEY) == 0) {
        return {};
    }
    int modifiers = 0;
    if ((accel.fVirt & FSHIFT) != 0) {
        modifiers |= Qt::ShiftModifier;
    }
    if ((accel.fVirt & FCONTROL) != 0) {
        modifiers |= Qt::ControlModifier;
    }
    if ((accel.fVirt & FALT) != 0) {
        modifiers |= Qt::AltModifier;
    }
    return {key | modifiers};
}
}  // namespace

struct CFrameWnd::Decorations {
    UINT resourceId = 0;
    CMenu menu;
    QMenuBar* menuBar = nullptr;  // a child of the frame's widget
};

CFrameWnd::CFrameWnd() : decorations(std::make_unique<Decorations>()) {}

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    decorations->resourceId = resourceId;
    creationContext = context;
    QRect area(0, 0, defaultWidth, defaultHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        area.setSize(area.size().boundedTo(available.size()));
        area.moveCenter(available.center());
    }
    const RECT rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    const std::string title = LoadStringA(resourceId);
    const BOOL created = CreateEx(0, nullptr, title.c_str(), style & ~WS_VISIBLE, rect, parent, 0);
    if (created) {
        creationContext = nullptr;
        ApplyMinMaxInfo();
        if ((style & WS_VISIBLE) != 0) {
            ShowWindow(SW_SHOW);
        }
    }
    return created;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
    LoadDecorations(decorations->resourceId);
    return OnCreateClient(cs, creationContext) ? 0 : -1;
}

void CFrameWnd::LoadDecorations(UINT resourceId) {
    QWidget* widget = GetWidget();
    if (const HICON icon = LoadIconA(AfxGetResourceModule(), resourceId)) {
        widget->setWindowIcon(IconFromHandle(icon));
        DestroyIcon(icon);
    }
    if (decorations->menu.LoadMenu(resourceId)) {
        auto* bar = new QMenuBar(widget);
        const HWND self = m_hWnd;
        for (int i = 0; i < decorations->menu.GetMenuItemCount(); ++i) {
            if (CMenu* popup = decorations->menu.GetSubMenu(i)) {
                bar->addMenu(popup->Menu());
            }
        }
        QObject::connect(bar, &QMenuBar::triggered, widget, [self](QAction* action) {
            ::SendMessage(self, WM_COMMAND, MAKEWPARAM(action->data().toUInt(), 0), 0);
        });
        decorations->menuBar = bar;
    }
    if (const AcceleratorTable* table = FindAcceleratorTable(resourceId)) {
        const HWND self = m_hWnd;
        for (std::size_t i = 0; i < table->count; ++i) {
            const ACCEL accel = table->entries[i];
            const QKeySequence keys = Sequence(accel);
            if (keys.isEmpty()) {
                continue;
            }
            auto* shortcut = new QShortcut(keys, widget);
            shortcut->setContext(Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, widget, [self, accel] {
                ::SendMessage(self, WM_COMMAND, MAKEWPARAM(accel.cmd, 1), 0);
            });
        }
    }
}

void CFrameWnd::ApplyMinMaxInfo() {
    MINMAXINFO info{};
    info.ptMaxTrackSize = POINT{unlimited, unlimited};
    SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    QWidget* widget = GetWidget();
    widget->setMinimumSize(std::max<LONG>(info.ptMinTrackSize.x, 0),
                           std::max<LONG>(info.ptMinTrackSize.y, 0));
    widget->setMaximumSize(std::min<LONG>(info.ptMaxTrackSize.x, unlimited),
                           std::min<LONG>(info.ptMaxTrackSize.y, unlimited));
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT* /*cs*/, CCreateContext* context) {
    return context == nullptr || context->m_pNewViewClass == nullptr ||
           CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    if (context == nullptr || context->m_pNewViewClass == nullptr) {
        return nullptr;
    }
    auto* view = CreateObjectOf<CView>(context->m_pNewViewClass);
    if (view == nullptr) {
        return nullptr;
    }
    const RECT none{0, 0, 0, 0};
    // On failure the view has deleted itself with its window.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, none, this, id,
                      context)) {
        return nullptr;
    }
    RecalcLayout();
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    activeView = view;
    if (view != nullptr && notify) {
        view->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return activeView != nullptr ? activeView->GetDocument() : nullptr;
}

void CFrameWnd::AddControlBar(CDialogBar* bar) {
    bars.push_back(bar);
    UpdateTabOrder();
    RecalcLayout();
    ScheduleIdleUpdate();
}

void CFrameWnd::RemoveControlBar(CDialogBar* bar) {
    std::erase(bars, bar);
}

void CFrameWnd::ShowControlBar(CDialogBar* bar, BOOL show, BOOL /*delay*/) {
    if (bar == nullptr || bar->m_hWnd == nullptr) {
        return;
    }
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
    ScheduleIdleUpdate();
}

void CFrameWnd::UpdateTabOrder() {
    QWidget* window = GetWidget();
    if (window == nullptr) {
        return;
    }
    std::vector<QWidget*> regions;
    if (CWnd* client = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) {
        if (auto* splitter = dynamic_cast<CSplitterWnd*>(FromHandlePermanent(client->m_hWnd))) {
            for (int row = 0; row < splitter->GetRowCount(); ++row) {
                for (int col = 0; col < splitter->GetColumnCount(); ++col) {
                    if (CWnd* pane = splitter->GetPane(row, col)) {
                        regions.push_back(pane->GetWidget());
                    }
                }
            }
        } else {
            regions.push_back(client->GetWidget());
        }
    }
    for (CDialogBar* bar : bars) {
        regions.push_back(bar->GetWidget());
    }
    // Widgets made later join the end of the window's chain, whatever they belong to.
    std::vector<QWidget*> chain;
    for (QWidget* widget = window->nextInFocusChain(); widget != nullptr && widget != window;
         widget = widget->nextInFocusChain()) {
        chain.push_back(widget);
    }
    QWidget* previous = nullptr;
    for (QWidget* region : regions) {
        if (region == nullptr) {
            continue;
        }
        for (QWidget* widget : chain) {
            if ((widget->focusPolicy() & Qt::TabFocus) == 0 ||
                (widget != region && !region->isAncestorOf(widget))) {
                continue;
            }
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
}

void CFrameWnd::RecalcLayout(BOOL /*notify*/) {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return;
    }
    QRect area = widget->rect();
    if (QMenuBar* bar = decorations->menuBar) {
        const int height = bar->sizeHint().height();
        bar->setGeometry(0, 0, area.width(), height);
        area.setTop(height);
    }
    for (CDialogBar* bar : bars) {
        QWidget* panel = bar->GetWidget();
        if (panel == nullptr || panel->isHidden()) {
            continue;
        }
        const int width = bar->FixedSize().cx;
        const QRect place(area.right() + 1 - width, area.top(), width, area.height());
        panel->setGeometry(place);
        area.setRight(place.left() - 1);
    }
    if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) {
        pane->MoveWindow(area.left(), area.top(), std::max(area.width(), 0),
                         std::max(area.height(), 0));
    }
}

void CFrameWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {
    RecalcLayout();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!addToTitle || (GetStyle() & FWS_ADDTOTITLE) == 0) {
        return;
    }
    const std::string application = LoadStringA(decorations->resourceId);
    CDocument* document = GetActiveDocument();
    SetWindowText(document != nullptr ? (document->GetTitle() + " - " + application).c_str()
                                      : application.c_str());
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
    if (document != nullptr) {
        const std::vector<CView*> views = document->Views();
        for (CView* view : views) {
            // One view's update can replace another (a tree selecting its first entry swaps
            // the pane beside it): a view no longer in the document is gone.
            const std::vector<CView*>& current = document->Views();
            if (std::find(current.begin(), current.end(), view) == current.end()) {
                continue;
            }
            if (view->GetParentFrame() == this) {
                view->OnInitialUpdate();
            }
        }
    }
    OnUpdateFrameTitle(TRUE);
    if (makeVisible) {
        ShowWindow(SW_SHOW);
    }
    // The active view has the keyboard, as when the frame is activated later.
    if (activeView != nullptr) {
        activeView->SetFocus();
    }
    ScheduleIdleUpdate();
}

BOOL CFrameWnd::RedrawWindow(LPCRECT /*update*/, void* /*region*/, UINT flags) {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return FALSE;
    }
    if ((flags & RDW_INVALIDATE) != 0) {
        widget->update();
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            child->update();
        }
    }
    if ((flags & RDW_UPDATENOW) != 0 && widget->isVisible()) {
        widget->repaint();
    }
    return TRUE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = lParam == 0 ? 0 : HIWORD(wParam);
    return OnCmdMsg(LOWORD(wParam), code);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, UINT code) {
    if (activeView != nullptr && activeView->OnCmdMsg(id, code)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(id, code)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code);
}

bool CFrameWnd::RoutesCommand(UINT id) const {
    CWinApp* app = AfxGetApp();
    return (activeView != nullptr && activeView->RoutesCommand(id)) || HasCommandHandler(id) ||
           (app != nullptr && app->HasCommandHandler(id));
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    idleUpdatePending = false;
    for (CDialogBar* bar : bars) {
        bar->UpdateDialogControls(*this);
    }
}

void CFrameWnd::ScheduleIdleUpdate() {
    if (idleUpdatePending || GetWidget() == nullptr) {
        return;
    }
    idleUpdatePending = true;
    const HWND self = m_hWnd;
    QTimer::singleShot(0, GetWidget(), [self] {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(self))) {
            // Cleared first: an update that fails must not stop the later ones.
            frame->idleUpdatePending = false;
            bcui::DispatchGuarded(self, [frame] { frame->OnIdleUpdateCmdUI(); });
        }
    });
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_COMMAND) {
        ScheduleIdleUpdate();
    }
    return result;
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}
