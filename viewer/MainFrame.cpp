#include "viewer/MainFrame.h"

#include <cstring>
#include <string>

#include "platform/ui/Accessibility.h"
#include "viewer/DevicesForm.h"
#include "viewer/JoyTreeView.h"
#include "viewer/PadscopeApp.h"
#include "viewer/resources/ConfigBarTemplate.h"
#include "viewer/resources/FlagsBarTemplate.h"
#include "viewer/resources/ResourceIds.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_GETMINMAXINFO()
ON_REGISTERED_MESSAGE(driverChangeMessage, OnDriverChange)
END_MESSAGE_MAP()

namespace {
constexpr int minimumWidth = 600;
constexpr int minimumHeight = 400;

bool IsButton(const DialogControl& control, DWORD type) {
    return std::strcmp(control.className, "Button") == 0 && (control.style & BS_TYPEMASK) == type;
}

// A label's text without its closing colon: "Joystick type:" names the edit "Joystick type".
std::string Caption(const char* label) {
    std::string text = label;
    if (!text.empty() && text.back() == ':') {
        text.pop_back();
    }
    return text;
}

void Name(CDialogBar& bar, int id, const std::string& name) {
    if (CWnd* control = bar.GetDlgItem(id)) {
        SetAccessibleName(*control, name.c_str());
    }
}

// The bar after its heading; each returned-flag box, which shows no text, after the request
// box of its row.
void NameFlagsBar(CDialogBar& bar) {
    SetAccessibleName(bar, Caption(flagsBarControls[0].text).c_str());
    for (const DialogControl& control : flagsBarControls) {
        if (IsButton(control, BS_3STATE) && control.text[0] == '\0') {
            if (CWnd* request = bar.GetDlgItem(control.id - 1)) {
                Name(bar, control.id, request->GetWindowText() + " returned");
            }
        }
    }
}

// The bar after its heading; each indicator after the label that follows it, the type edit
// after the label before it, each source after its group and its own caption ("X Source: J2
// X"), as the five groups' buttons share their captions.
void NameConfigBar(CDialogBar& bar) {
    SetAccessibleName(bar, Caption(configBarControls[0].text).c_str());
    const char* group = "";
    const std::size_t count = std::size(configBarControls);
    for (std::size_t i = 0; i < count; ++i) {
        const DialogControl& control = configBarControls[i];
        if (IsButton(control, BS_GROUPBOX)) {
            group = control.text;
        } else if (IsButton(control, BS_RADIOBUTTON)) {
            Name(bar, control.id, std::string(group) + ": " + control.text);
        } else if (IsButton(control, BS_3STATE) && i + 1 < count) {
            Name(bar, control.id, configBarControls[i + 1].text);
        } else if (std::strcmp(control.className, "Edit") == 0 && i > 0) {
            Name(bar, control.id, Caption(configBarControls[i - 1].text));
        }
    }
}
}  // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    // The title is the tree's to set: never the document's name.
    cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    flagsBar.Create(this, IDD_FLAGS_BAR, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, AFX_IDW_TOOLBAR);
    flagsBar.EnableDocking(CBRS_ALIGN_ANY);
    ShowFlagsBar(FALSE);
    configBar.Create(this, IDD_CONFIG_BAR, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, AFX_IDW_STATUS_BAR);
    configBar.EnableDocking(CBRS_ALIGN_ANY);
    ShowConfigBar(FALSE);
    NameFlagsBar(flagsBar);
    NameConfigBar(configBar);
    return 0;
}

BOOL CMainFrame::OnCreateClient(CREATESTRUCT* /*cs*/, CCreateContext* context) {
    if (!splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    if (!splitter.CreateView(0, 0, context->m_pNewViewClass, SIZE{200, 50}, context)) {
        return FALSE;
    }
    if (!splitter.CreateView(0, 1, RUNTIME_CLASS(CDevicesForm), SIZE{0, 0}, context)) {
        return FALSE;
    }
    SetActiveView(dynamic_cast<CView*>(FromHandlePermanent(splitter.GetPane(0, 1)->m_hWnd)));
    RecalcLayout();
    return TRUE;
}

void CMainFrame::ShowFlagsBar(BOOL show) {
    ShowControlBar(&flagsBar, show, FALSE);
}

void CMainFrame::ShowConfigBar(BOOL show) {
    ShowControlBar(&configBar, show, FALSE);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = POINT{minimumWidth, minimumHeight};
}

LRESULT CMainFrame::OnDriverChange(WPARAM /*wParam*/, LPARAM lParam) {
    theApp.context.ReloadAll();
    // Appends: the types loaded earlier stay in front and keep their image indexes.
    theApp.typeList.Load();
    if (CWnd* pane = splitter.GetPane(0, 0)) {
        if (auto* tree = dynamic_cast<CJoyTreeView*>(FromHandlePermanent(pane->m_hWnd))) {
            tree->RefreshDevices();
        }
    }
    if (CWnd* pane = splitter.GetPane(0, 1)) {
        pane->PostMessage(WM_REFRESH_VIEW, 0, 0);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return lParam;
}
