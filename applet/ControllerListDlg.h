#pragma once
// The applet's main window: the configured controllers with their status (template 146).

#include "platform/ui/Dialog.h"

class CControllerListDlg : public CDialog {
public:
    explicit CControllerListDlg(CWnd* parent);

    BOOL OnInitDialog() override;
};
