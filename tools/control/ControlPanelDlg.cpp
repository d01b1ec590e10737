/*
 * Loads the Control Panel files into an icon list and opens the applet the user picks. Each applet
 * becomes a list item and an entry at the same position, and that shared number is how selection,
 * double-click and Enter find the module and the applet in it. The entries point at modules owned
 * by the window, so both are dropped together when it is destroyed. The errors are kept, because
 * the caller reads them after the modal loop has ended.
 */
#include "tools/control/ControlPanelDlg.h"

#include <QApplication>
#include <QStyle>

#include <utility>

#include "platform/base/UserServices.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/QtInterop.h"
#include "tools/control/ControlResources.h"

namespace {
constexpr int kIconSize = 32;

// Applets without an icon of their own still get one, so that every name has its image.
int AddIcon(CImageList& images, HICON icon) {
    // A handle that is not null can still hold no picture, so both are tested.
    if (icon != nullptr && !IconFromHandle(icon).isNull()) {
        return images.Add(icon);
    }
    HICON fallback = CreateIconHandle(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    const int index = images.Add(fallback);
    // The fallback was created here and is released here; an applet's own icon is left to its
    // file.
    DestroyIcon(fallback);
    return index;
}
}  // namespace

BEGIN_MESSAGE_MAP(CControlPanelDlg, CDialog)
ON_WM_DESTROY()
ON_NOTIFY(NM_DBLCLK, IDC_APPLET_LIST, OnDblClkApplet)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_APPLET_LIST, OnAppletChanged)
END_MESSAGE_MAP()

CControlPanelDlg::CControlPanelDlg(std::vector<std::string> cplFiles, LoadFailure failure)
    : CDialog(IDD_CONTROL_PANEL, nullptr, &ControlResources()),
      files(std::move(cplFiles)),
      onFailure(failure) {}

BOOL CControlPanelDlg::OnInitDialog() {
    // The base call must come first: its data exchange ties `list` to the control that the next
    // lines use.
    CDialog::OnInitDialog();
    images.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 4, 4);
    list.SetImageList(&images, LVSIL_NORMAL);
    // Fails only under LoadFailure::Abort; with Report, the window stays open even if the list is
    // empty.
    if (!LoadFiles()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // With the first applet selected, Enter has something to open at once.
    if (list.GetItemCount() > 0) {
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    return TRUE;
}

void CControlPanelDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_APPLET_LIST, list);
    DDX_Control(dx, IDC_APPLET_INFO, info);
}

// The applets are asked while the window exists, so that they get its handle from the start.
BOOL CControlPanelDlg::LoadFiles() {
    for (const std::string& file : files) {
        std::string error;
        std::unique_ptr<CplModule> loaded = CplModule::Load(file, m_hWnd, error);
        if (loaded != nullptr && loaded->Applets().empty()) {
            error = "Cannot open \"" + file + "\": it offers no applet.";
            // Dropping the module sends a file without applets down the same path as one that did
            // not load.
            loaded.reset();
        }
        if (loaded == nullptr) {
            errors.push_back(error);
            if (onFailure == LoadFailure::Abort) {
                return FALSE;
            }
            continue;
        }
        AddApplets(*loaded);
        // Moving the pointer does not move the module, so the addresses that AddApplets stored in
        // `entries` stay good, also when this vector grows.
        modules.push_back(std::move(loaded));
    }
    return TRUE;
}

void CControlPanelDlg::AddApplets(const CplModule& file) {
    for (std::size_t index = 0; index < file.Applets().size(); ++index) {
        const CplAppletInfo& applet = file.Applets()[index];
        // The image list copies the icon, so it outlives the file it came from.
        const int image = AddIcon(images, applet.icon);
        // Items are only appended, in step with `entries`. If the first file has two applets, item
        // 2 is applet 0 of the second file; sorting or removing items would break this.
        list.InsertItem(list.GetItemCount(), applet.name.c_str(), image);
        entries.push_back({&file, index});
    }
}

void CControlPanelDlg::OnOK() {
    Open(list.GetNextItem(-1, LVNI_SELECTED));
}

void CControlPanelDlg::OnDblClkApplet(NMHDR* header, LRESULT* result) {
    Open(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
    *result = 0;
}

void CControlPanelDlg::OnAppletChanged(NMHDR* /*header*/, LRESULT* result) {
    const int item = list.GetNextItem(-1, LVNI_SELECTED);
    // Inserting an item can notify before its entry has been added, and no selection gives -1;
    // both show an empty description.
    const bool valid = item >= 0 && static_cast<std::size_t>(item) < entries.size();
    info.SetWindowText(valid ? entries[item].module->Applets()[entries[item].index].info.c_str()
                             : "");
    *result = 0;
}

void CControlPanelDlg::Open(int item) {
    // Also takes the -1 of a double-click beside the items or of Enter with nothing selected.
    if (item < 0 || static_cast<std::size_t>(item) >= entries.size()) {
        return;
    }
    entries[item].module->Open(entries[item].index);
}

// STOP and EXIT go out while the window the applets know still exists.
void CControlPanelDlg::OnDestroy() {
    // The entries go first, since they point into the modules.
    entries.clear();
    modules.clear();
    CDialog::OnDestroy();
}
