// The applet's About box, on its own and from the controller list's banner.

#include <gtest/gtest.h>

#include <QFont>
#include <QWidget>

#include "applet/ControllerListDlg.h"
#include "applet/resources/ResourceIds.h"
#include "shared/graphics/AboutBox.h"
#include "tests/applet/AppletFixture.h"

namespace {
class AboutBox : public AppletTest {};
}  // namespace

TEST_F(AboutBox, ShowsTheProductInBoldAndTheAppletsVersion) {
    CAboutBox about(nullptr, Deliverable::Applet);
    // RunModal returns once the step's IDOK click has ended the box, so the text and font checks
    // have to happen inside the step, while the controls are up.
    const INT_PTR result = RunModal(about, [&] {
        EXPECT_EQ(about.GetWindowText(), "About Stickbay");
        EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_TITLE_APPLET), "Brindlecraft Stickbay");
        EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_VERSION), "Version 1.00.20");
        EXPECT_TRUE(ControlWidget(about, IDC_ABOUT_TITLE_APPLET)->font().bold());
        EXPECT_FALSE(ControlWidget(about, IDC_ABOUT_VERSION)->font().bold());
        Click(about, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(AboutBox, OpensFromTheBannerOfTheControllerList) {
    ImportReg(DemoRegistry());
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        InWindow(
            "About Stickbay", [&](CWnd& about) { Click(about, IDOK); },
            [&] {
                // A static control reports a click to its parent as WM_COMMAND: control ID in the
                // low word, STN_CLICKED in the high word, its handle in lParam. Sending that
                // directly spares a mouse event.
                list.SendMessage(
                    WM_COMMAND, MAKEWPARAM(IDC_ABOUT_BANNER, STN_CLICKED),
                    reinterpret_cast<LPARAM>(list.GetDlgItem(IDC_ABOUT_BANNER)->m_hWnd));
            });
        // The list's own modal loop still runs after the About box has closed, and this click ends
        // it.
        Click(list, IDOK);
    });
}
