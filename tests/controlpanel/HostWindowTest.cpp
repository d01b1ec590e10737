// The host window and program in this process, so that controls are found by id and
// message boxes are recorded.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QColor>
#include <QImage>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/UserServices.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/controlpanel/TraceLines.h"
#include "tests/support/TestFolder.h"
#include "tools/control/ControlApp.h"
#include "tools/control/ControlPanelDlg.h"
#include "tools/control/ControlResources.h"

namespace {
// Uses the same "%#lx" format as the applet's trace, so that the two texts can be compared
// directly.
std::string HandleText(HWND window) {
    char text[32];
    std::snprintf(text, sizeof text, "%#lx",
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    return text;
}

class HostWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("BRINDLECRAFT_CPL_TRACE", folder.File("trace").c_str(), 1);
    }

    std::vector<std::string> Trace() const { return TraceLines(folder.File("trace")); }

    TestFolder folder;
};

TEST_F(HostWindowTest, ListsTheAppletAndOpensItWithTheWindowsHandle) {
    CControlPanelDlg window({TESTAPPLET_PATH}, LoadFailure::Abort);
    HWND host = nullptr;
    RunModal(window, [&] {
        // The handle is noted while the window is open, for comparison with the trace after the
        // dialog has ended.
        host = window.GetSafeHwnd();
        auto* list = Control<CListCtrl>(window, IDC_APPLET_LIST);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), "Test Applet");
        // The centre pixel tells the applet's own icon from any substitute the host might show.
        const QImage icon =
            list->GetImageList(LVSIL_NORMAL)->Image(list->GetItemImage(0)).pixmap(32, 32).toImage();
        EXPECT_EQ(icon.pixelColor(16, 16), QColor(255, 0, 255));
        EXPECT_EQ(window.GetDlgItemText(IDC_APPLET_INFO), "Checks the protocol");

        auto* view = qobject_cast<QAbstractItemView*>(list->GetWidget());
        ASSERT_NE(view, nullptr);
        // visualRect gives viewport coordinates, so the double click goes to the viewport; the key
        // press goes to the view itself.
        const QRect item = view->visualRect(view->model()->index(0, 0));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QTest::keyClick(view, Qt::Key_Return);
        // Ends the modal loop; RunModal returns after this.
        window.EndDialog(IDCANCEL);
    });
    ASSERT_NE(host, nullptr);
    const std::string h = " hwnd=" + HandleText(host);
    // The double click and the Return key each give a DBLCLK, yet STOP comes once. The window
    // object still exists when the trace is read, so STOP and EXIT are sent when the dialog ends
    // and do not wait for its destructor.
    const std::vector<std::string> expected = {
        "INIT" + h,        "GETCOUNT" + h,    "INQUIRE 0" + h, "NEWINQUIRE 0" + h,
        "DBLCLK 0 42" + h, "DBLCLK 0 42" + h, "STOP 0 42" + h, "EXIT" + h};
    EXPECT_EQ(Trace(), expected);
}

// An applet whose record the host cannot read is still listed, under its file's name and
// with the host's own icon.
TEST_F(HostWindowTest, AppletWithoutRecordGetsFileNameAndAnIcon) {
    ::setenv("BRINDLECRAFT_TESTAPPLET_SIZE", "0", 1);
    // The size switch is set before the window is made, because the applet reads it while
    // answering NEWINQUIRE.
    CControlPanelDlg window({TESTAPPLET_PATH}, LoadFailure::Abort);
    RunModal(window, [&] {
        auto* list = Control<CListCtrl>(window, IDC_APPLET_LIST);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), "testapplet");
        EXPECT_FALSE(list->GetImageList(LVSIL_NORMAL)->Image(list->GetItemImage(0)).isNull());
        window.EndDialog(IDCANCEL);
    });
    ::unsetenv("BRINDLECRAFT_TESTAPPLET_SIZE");
}

// Files found in the plug-in folders that fail are left out; the others are still listed.
TEST_F(HostWindowTest, FolderFileThatFailsIsLeftOutAndReported) {
    // The failing file comes first, so the applet is listed only if loading goes on after a
    // failure.
    CControlPanelDlg window({NOENTRY_PATH, TESTAPPLET_PATH}, LoadFailure::Report);
    RunModal(window, [&] {
        EXPECT_EQ(Control<CListCtrl>(window, IDC_APPLET_LIST)->GetItemCount(), 1);
        window.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(window.Errors().size(), 1U);
    EXPECT_NE(window.Errors()[0].find(NOENTRY_PATH), std::string::npos);
    // With LoadFailure::Report the failure is kept in Errors() and no message box interrupts the
    // user.
    EXPECT_TRUE(MessageBoxes().empty());
}

// A file the user named that fails gets one stop message and one line on standard error,
// whether it was to be opened or listed; the program's code is 1.
TEST_F(HostWindowTest, NamedFileThatFailsGetsOneMessageAndCode1) {
    // Two actions times two files make four runs: one file loads but has no entry point, the other
    // does not exist.
    for (const ControlAction action : {ControlAction::OpenFirst, ControlAction::ShowFile}) {
        for (const std::string& file : {std::string(NOENTRY_PATH), folder.File("missing.cpl")}) {
            ControlOptions options;
            options.action = action;
            options.file = file;
            CControlApp app(options);
            // Recorded boxes pile up over the runs, so each run compares with the count before it.
            const std::size_t before = MessageBoxes().size();
            ::testing::internal::CaptureStderr();
            // False means that the program does not go on to its message loop; the code comes from
            // ExitInstance.
            EXPECT_FALSE(app.InitInstance());
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(app.ExitInstance(), 1);
            ASSERT_EQ(MessageBoxes().size(), before + 1);
            const RecordedMessageBox& box = MessageBoxes().back();
            EXPECT_NE(box.text.find("\"" + file + "\""), std::string::npos) << box.text;
            // The mask 0xF0 keeps the icon bits of the type and drops the button bits, so the
            // check does not depend on which buttons the box has.
            EXPECT_EQ(box.type & 0xF0, MB_ICONSTOP);
            EXPECT_EQ(err, "control: " + box.text + "\n");
        }
    }
    // Neither file holds an applet entry point, so no message can have been traced.
    EXPECT_TRUE(Trace().empty());
}
}  // namespace
