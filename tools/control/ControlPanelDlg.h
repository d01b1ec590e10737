#pragma once
// The host window: every applet of its Control Panel files with icon and name, the selected
// applet's description below them. Double-click or Enter opens an applet. The files are
// loaded when the window opens and unloaded when it closes; the window owns them.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/controlpanel/CplModule.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Static.h"

enum class LoadFailure {
    Report,  // the file is left out; its error is kept
    Abort,   // the window closes at once; the error is kept
};

class CControlPanelDlg : public CDialog {
public:
    CControlPanelDlg(std::vector<std::string> files, LoadFailure onFailure);

    // One line for each file that did not load or offered no applet.
    const std::vector<std::string>& Errors() const { return errors; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter opens the selected applet instead of closing the window.
    void OnOK() override;

protected:
    void OnDestroy();
    void OnDblClkApplet(NMHDR* header, LRESULT* result);
    void OnAppletChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    struct Entry {
        const CplModule* module;
        std::size_t index;
    };

    BOOL LoadFiles();
    void AddApplets(const CplModule& file);
    void Open(int item);

    std::vector<std::string> files;
    LoadFailure onFailure;
    std::vector<std::string> errors;
    std::vector<std::unique_ptr<CplModule>> modules;
    std::vector<Entry> entries;  // by list item
    CListCtrl list;
    CStatic info;
    CImageList images;
};
