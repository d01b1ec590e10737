// Dialogs from templates: geometry in dialog units, control ids, and how a modal run ends.

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/base/UserServices.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/ui/TestResources.h"

namespace {

// Opens dialogs built from templates and checks their pixel geometry, their keyboard handling, the
// ways a modal run ends and the moment their windows are destroyed. Most tests pass RunModal a
// callback that acts while the dialog is up, then check the result: the value given to EndDialog,
// or -1 when no window could be made, a quit request is pending or the window went without
// EndDialog. A quit request stays pending until the application's Run takes it, so a test that
// posts one has to call Run before it ends, or later dialogs would close at once. Small subclasses
// count the handler calls.
class DialogTest : public UiTest {};

TEST_F(DialogTest, DialogFontHasTheOriginalBaseUnits) {
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height, so the pixel sizes in the next test depend on this result.
    const QSize units = bcui::DialogBaseUnits(bcui::DialogFont("MS Sans Serif", 8));
    EXPECT_EQ(units, QSize(6, 13));
}

TEST_F(DialogTest, TemplateGeometryBecomesPixelsOfTheDialogFont) {
    CDialog dialog(kGeometryDialog, nullptr, TestResources());
    struct Row {
        int id;
        QRect pixels;  // x*6/4, y*13/8, rounded as MulDiv does
    };
    // Halves round up: a height of 12 units is 12*13/8 = 19.5 and becomes 20 pixels. With plain
    // integer division it would be 19.
    const Row rows[] = {
        {1000, QRect(11, 15, 60, 13)},
        {1001, QRect(75, 11, 150, 20)},
        {kHiddenFrame, QRect(11, 49, 75, 81)},
        {IDOK, QRect(155, 132, 75, 23)},
    };
    RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetWidget()->size(), QSize(240, 166));
        for (const Row& row : rows) {
            QWidget* control = ControlWidget(dialog, row.id);
            ASSERT_NE(control, nullptr) << row.id;
            EXPECT_EQ(control->geometry(), row.pixels) << row.id;
            EXPECT_EQ(control->objectName(), QStringLiteral("id:%1").arg(row.id));
            EXPECT_EQ(dialog.GetDlgItem(row.id)->GetDlgCtrlID(), row.id);
        }
        // A hidden control is still created and placed, as its row above shows; it is just not
        // visible.
        EXPECT_FALSE(ControlWidget(dialog, kHiddenFrame)->isVisible());
        EXPECT_TRUE(ControlWidget(dialog, 1000)->isVisible());
        EXPECT_EQ(ControlWidget(dialog, 1000)->accessibleName(), QStringLiteral("Name:"));
        dialog.EndDialog(IDOK);
    });
}

// Each value selects one branch of the switch in ModalRunReturnsTheEndingValue. A new one needs a
// branch there, or nothing would end the dialog, and a row in the instantiation.
enum class Ending {
    Escape,
    CloseBox,
    Enter,
    EnterOnCancelButton,
    EnterOnDisabledDefault,
    EndDialogValue
};

struct EndingCase {
    // Also tells which handler must have run: IDOK means one call of OnOK, IDCANCEL one call of
    // OnCancel, and another value such as 42 neither.
    Ending ending;
    INT_PTR expected;
    // Becomes part of the test's name, so it may hold letters, digits and underscores and must
    // differ from row to row.
    const char* name;
};

void PrintTo(const EndingCase& ending, std::ostream* out) {
    *out << ending.name;
}

class DialogEndingTest : public UiTest, public ::testing::WithParamInterface<EndingCase> {};

// Records which of the framework's handlers ended the dialog.
class RecordingDialog : public CDialog {
public:
    RecordingDialog() : CDialog(kGeometryDialog, nullptr, TestResources()) {}
    int okCalls = 0;
    int cancelCalls = 0;
    void OnOK() override {
        ++okCalls;
        // The base handler is what ends the dialog; without this call the modal loop would keep
        // running.
        CDialog::OnOK();
    }
    void OnCancel() override {
        ++cancelCalls;
        CDialog::OnCancel();
    }
};

// The event is delivered before sendEvent returns, and sendEvent does not take ownership, so it
// can live on the stack. A posted event would have to be allocated.
void SendKey(QWidget* target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST_P(DialogEndingTest, ModalRunReturnsTheEndingValue) {
    RecordingDialog dialog;
    const INT_PTR result = RunModal(dialog, [&] {
        QWidget* widget = dialog.GetWidget();
        switch (GetParam().ending) {
            case Ending::Escape:
                SendKey(widget, Qt::Key_Escape);
                break;
            case Ending::CloseBox:
                widget->close();
                break;
            case Ending::Enter:
                SendKey(widget, Qt::Key_Return);
                break;
            case Ending::EnterOnCancelButton:
                // With the focus on Cancel, Enter presses that button and not the default one, so
                // the expected value is IDCANCEL.
                ControlWidget(dialog, IDCANCEL)->setFocus();
                SendKey(ControlWidget(dialog, IDCANCEL), Qt::Key_Return);
                break;
            case Ending::EnterOnDisabledDefault:
                // Enter must do nothing while the default button is disabled. The EndDialog that
                // follows then decides the result; had Enter worked, the run would return IDOK
                // with one OnOK call instead of 42 with none.
                dialog.GetDlgItem(IDOK)->EnableWindow(FALSE);
                SendKey(widget, Qt::Key_Return);
                dialog.EndDialog(42);
                break;
            case Ending::EndDialogValue:
                dialog.EndDialog(42);
                break;
        }
    });
    EXPECT_EQ(result, GetParam().expected);
    EXPECT_EQ(dialog.okCalls, GetParam().expected == IDOK ? 1 : 0);
    EXPECT_EQ(dialog.cancelCalls, GetParam().expected == IDCANCEL ? 1 : 0);
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "the window is destroyed when DoModal returns";
}

INSTANTIATE_TEST_SUITE_P(Endings, DialogEndingTest,
                         ::testing::Values(EndingCase{Ending::Escape, IDCANCEL, "Escape"},
                                           EndingCase{Ending::CloseBox, IDCANCEL, "CloseBox"},
                                           EndingCase{Ending::Enter, IDOK, "Enter"},
                                           EndingCase{Ending::EnterOnCancelButton, IDCANCEL,
                                                      "EnterOnCancelButton"},
                                           EndingCase{Ending::EnterOnDisabledDefault, 42,
                                                      "EnterOnDisabledDefaultDoesNothing"},
                                           EndingCase{Ending::EndDialogValue, 42, "EndDialog"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DialogTest, EndDialogDuringInitialisationSkipsTheModalLoop) {
    // Ends the dialog before its loop has started. DoModal is called directly, because no step is
    // meant to run inside the loop.
    class EndsAtOnce : public CDialog {
    public:
        EndsAtOnce() : CDialog(kGeometryDialog, nullptr, TestResources()) {}
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            EndDialog(0);
            return TRUE;
        }
    };
    EndsAtOnce dialog;
    EXPECT_EQ(dialog.DoModal(), 0);
}

TEST_F(DialogTest, MissingTemplateFailsWithoutAWindow) {
    CDialog dialog(9999, nullptr, TestResources());
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(DialogTest, UnknownWindowClassMakesNoWindowAndSaysWhich) {
    // Counts child and hidden widgets too, so a dialog abandoned halfway through its creation
    // would show up in the comparison at the end.
    const auto windowsBefore = QApplication::allWidgets().size();
    CDialog modal(kUnknownClassDialog, nullptr, TestResources());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(modal.DoModal(), -1);
    // The modal run, the modeless Create and a plain window's Create each have to fail for an
    // unknown class, so all three run under one capture of the error output.
    CDialog modeless(kUnknownClassDialog, nullptr, TestResources());
    EXPECT_FALSE(modeless.Create(kUnknownClassDialog, nullptr));
    EXPECT_EQ(modeless.m_hWnd, nullptr);
    CWnd window;
    EXPECT_FALSE(
        window.Create("NoSuchClass", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 50, 50}, nullptr, 0));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("\"msctls_trackbar32\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"NoSuchClass\""), std::string::npos) << errors;
    EXPECT_EQ(QApplication::allWidgets().size(), windowsBefore);
}

TEST_F(DialogTest, RegisteredClassNamesItsWindowsAndBuiltInNamesAreTaken) {
    // Registered classes stay for the process: each run of the test registers a new name.
    static int run = 0;
    const std::string suffix = std::to_string(++run);
    const std::string name = "BcTestFrame" + suffix;
    EXPECT_TRUE(bcui::RegisterWindowClass(name.c_str()));
    EXPECT_FALSE(bcui::RegisterWindowClass(name.c_str()));
    EXPECT_FALSE(bcui::RegisterWindowClass("button")) << "class names ignore case";
    CWnd frame;
    // Created under a lower-case spelling and looked up below under the registered one, which
    // shows that case is ignored when creating as well as when registering.
    ASSERT_TRUE(frame.CreateEx(0, ("bctestframe" + suffix).c_str(), "Registered",
                               WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
    frame.ShowWindow(SW_SHOW);
    EXPECT_EQ(FindWindowA(name.c_str(), "Registered"), frame.m_hWnd);
}

}  // namespace

namespace {

struct MnemonicCase {
    int focus;  // control that has the focus when the key is pressed
    Qt::KeyboardModifiers modifiers;
    // State of the kKeystrokes box after the key. The box starts unchecked, because a plain
    // CDialog has no members to show in it.
    int expectedCheck;
    const char* name;
};

void PrintTo(const MnemonicCase& row, std::ostream* out) {
    *out << row.name;
}

class MnemonicTest : public UiTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(MnemonicTest, LetterOfTheCaptionPressesTheControl) {
    CDialog dialog(kExchangeDialog, nullptr, TestResources());
    RunModal(dialog, [&] {
        QWidget* focus = ControlWidget(dialog, GetParam().focus);
        focus->setFocus();
        // Carries the text "k" as well as the key code, because an edit inserts the text. It is
        // sent to the focused control, as a real key would be, and not straight to the dialog.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, GetParam().modifiers, QStringLiteral("k"));
        QApplication::sendEvent(focus, &press);
        EXPECT_EQ(static_cast<int>(dialog.IsDlgButtonChecked(kKeystrokes)),
                  GetParam().expectedCheck);
        dialog.EndDialog(IDOK);
    });
}

// A plain letter works as a mnemonic while a button has the focus. In the edit the same letter is
// typing and leaves the box alone, so Alt is needed there.
INSTANTIATE_TEST_SUITE_P(
    Keys, MnemonicTest,
    ::testing::Values(MnemonicCase{IDOK, Qt::NoModifier, BST_CHECKED, "PlainLetter"},
                      MnemonicCase{IDOK, Qt::AltModifier, BST_CHECKED, "AltLetter"},
                      MnemonicCase{kCountEdit, Qt::NoModifier, BST_UNCHECKED, "TypedIntoEdit"},
                      MnemonicCase{kCountEdit, Qt::AltModifier, BST_CHECKED, "AltInEdit"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

TEST_F(DialogTest, QuitRequestEndsTheModalLoopsUntilTheApplicationTakesIt) {
    CDialog outer(kGeometryDialog, nullptr, TestResources());
    CDialog inner(kGeometryDialog, nullptr, TestResources());
    INT_PTR innerResult = 0;
    const INT_PTR outerResult =
        RunModal(outer, [&] { innerResult = RunModal(inner, [] { PostQuitMessage(3); }); });
    EXPECT_EQ(innerResult, -1);
    EXPECT_EQ(outerResult, -1) << "the request ends every running loop";
    CDialog later(kGeometryDialog, nullptr, TestResources());
    EXPECT_EQ(later.DoModal(), -1) << "a loop started while the request is pending ends at once";
    EXPECT_EQ(AfxGetApp()->Run(), 3) << "the application's loop takes the request's code";
    // Run has taken the request, so a dialog opened now lasts until its own EndDialog and returns
    // that value.
    CDialog afterwards(kGeometryDialog, nullptr, TestResources());
    EXPECT_EQ(RunModal(afterwards, [&] { afterwards.EndDialog(IDOK); }), IDOK);
}

// A later step closes a menu the request left open, so that the fault fails the test.
TEST_F(DialogTest, QuitRequestEndsATrackedPopupMenu) {
    // The tables point at one another, and a constexpr object can hold the address of another
    // object only if that object has static storage, so all of them are static.
    static constexpr MenuItem items[] = {rc::MenuCommand("&One", 100)};
    static constexpr MenuItem bar[] = {rc::MenuPopup("Bar", items)};
    static constexpr MenuTemplate menuTemplate = rc::Menu(1, bar);
    static constexpr const MenuTemplate* menus[] = {&menuTemplate};
    static constexpr ResourceModule module = {"menus", nullptr, 0, nullptr, 0, menus, 1, nullptr};
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(1, &module));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    bool returned = false;
    bool stillOpen = false;
    // Timed on the menu, so that nothing fires after the test's locals are gone.
    QTimer::singleShot(0, popup->Menu(), [&] {
        PostQuitMessage(4);
        QTimer::singleShot(0, popup->Menu(), [&] {
            if (!returned) {
                stillOpen = true;
                popup->Menu()->hide();
            }
        });
    });
    // With TPM_RETURNCMD the result is the chosen command's id, so 0 means that the request closed
    // the menu without a choice.
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0);
    returned = true;
    EXPECT_FALSE(stillOpen);
    EXPECT_FALSE(popup->Menu()->isVisible());
    // This also takes the request away, so that it does not end the dialogs of later tests.
    EXPECT_EQ(AfxGetApp()->Run(), 4) << "the request stays for the application's loop";
}

}  // namespace

namespace {

// Counts WM_DESTROY and whether the controls were still there when it came.
class DestroyRecorder : public CDialog {
public:
    explicit DestroyRecorder(CWnd* parent = nullptr)
        : CDialog(kGeometryDialog, parent, TestResources()) {}
    int destroyCalls = 0;
    bool controlsAlive = false;

protected:
    void OnDestroy() {
        ++destroyCalls;
        // Looked up before the base handler runs, so that it shows the state in which the message
        // arrived.
        controlsAlive = GetDlgItem(1001) != nullptr;
        CDialog::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// The map entry is what leads WM_DESTROY to OnDestroy; without it destroyCalls would stay 0.
BEGIN_MESSAGE_MAP(DestroyRecorder, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(DialogTest, DestructionReachesOnDestroyOnceWhileTheControlsStillExist) {
    DestroyRecorder modal;
    RunModal(modal, [&] { modal.EndDialog(IDOK); });
    EXPECT_EQ(modal.destroyCalls, 1);
    EXPECT_TRUE(modal.controlsAlive);

    // A modeless dialog goes with its owner window, before its own object does.
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, 0));
    // Declared after the frame, so the panel object goes first at the end of the test. Its window
    // is already gone by then, taken by the frame's DestroyWindow.
    DestroyRecorder panel(&frame);
    ASSERT_TRUE(panel.Create(kGeometryDialog, &frame));
    EXPECT_TRUE(frame.DestroyWindow());
    EXPECT_EQ(panel.destroyCalls, 1);
    EXPECT_TRUE(panel.controlsAlive);
    EXPECT_EQ(panel.m_hWnd, nullptr);
}

// A modeless dialog that destroys itself from its button's handler: the button's click is
// still running further up the stack, so the window goes once control is back in the loop.
class ClosesItself : public DestroyRecorder {
public:
    bool usableInHandler = false;
    // Leaves out the base handler, so DestroyWindow alone closes the panel.
    void OnOK() override {
        DestroyWindow();
        // Evaluated after DestroyWindow has returned: the window and its button must still be
        // usable for the rest of the handler.
        usableInHandler = GetWidget() != nullptr && GetDlgItem(IDOK) != nullptr;
    }
};

TEST_F(DialogTest, DestroyWindowFromItsOwnHandlerWaitsUntilTheHandlerIsDone) {
    ClosesItself panel;
    ASSERT_TRUE(panel.Create(kGeometryDialog, nullptr));
    // Kept aside because the panel's own m_hWnd is cleared on destruction, and the old handle is
    // needed to ask whether the window still exists.
    const HWND handle = panel.m_hWnd;
    // A QPointer turns null when its widget is deleted, so it can be tested afterwards where a
    // plain pointer would dangle.
    const QPointer<QWidget> button = ControlWidget(panel, IDOK);
    Click(panel, IDOK);
    EXPECT_TRUE(panel.usableInHandler);
    EXPECT_EQ(panel.destroyCalls, 0) << "not while the click is still running";
    // Click has returned but no event loop is running, so the pending deletion is delivered by
    // hand, which is when OnDestroy finally runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel.destroyCalls, 1);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(panel.m_hWnd, nullptr);
    EXPECT_TRUE(button.isNull());
}

// A temporary wrapper goes with its window, also when it destroys that window itself (the
// fault is a write into the freed wrapper, which the ASan run reports).
TEST_F(DialogTest, TemporaryWrapperDestroysItsOwnWindow) {
    CDialog dialog(kGeometryDialog, nullptr, TestResources());
    RunModal(dialog, [&] {
        CWnd* control = dialog.GetDlgItem(IDOK);
        ASSERT_NE(control, nullptr);
        // No permanent object is attached to the button, so GetDlgItem made a wrapper that lives
        // no longer than the window. After DestroyWindow the pointer must not be used again, and
        // the next check asks for the control afresh.
        ASSERT_EQ(CWnd::FromHandlePermanent(control->m_hWnd), nullptr) << "a temporary";
        EXPECT_TRUE(control->DestroyWindow());
        EXPECT_EQ(dialog.GetDlgItem(IDOK), nullptr);
        dialog.EndDialog(IDCANCEL);
    });
}

// A modal dialog whose window goes without EndDialog, by itself or with its owner, ends its
// loop as well; a later step ends a loop that kept running, so that the fault fails the test.
TEST_F(DialogTest, ModalLoopEndsWhenItsWindowIsDestroyed) {
    // The first pass destroys the dialog's own window and the second its owner's, which takes the
    // dialog along. Both must give -1 and a single OnDestroy call.
    for (const bool withOwner : {false, true}) {
        CWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300},
                                   nullptr, 0));
        DestroyRecorder dialog(&frame);
        bool returned = false;
        bool stillRunning = false;
        const INT_PTR result = RunModal(dialog, [&] {
            EXPECT_TRUE(withOwner ? frame.DestroyWindow() : dialog.DestroyWindow());
            // Tied to the application and not to the dialog's widget, since the widget is being
            // destroyed and a timer tied to it would go too.
            QTimer::singleShot(0, qApp, [&] {
                if (!returned) {
                    stillRunning = true;
                    dialog.EndDialog(0);
                }
            });
        });
        returned = true;
        EXPECT_FALSE(stillRunning) << (withOwner ? "owner destroyed" : "dialog destroyed");
        EXPECT_EQ(result, -1);
        EXPECT_EQ(dialog.destroyCalls, 1);
        // Runs the later step if it is still queued, while the locals it refers to are alive. By
        // now returned is true, so it does nothing.
        ProcessEvents();
    }
}

}  // namespace

namespace {

class HelpRecorder : public CDialog {
public:
    HelpRecorder() : CDialog(kGeometryDialog, nullptr, TestResources()) {}
    // Holds copies, so the requests can be checked after the handler's pointer is no longer valid
    // and the dialog has closed.
    std::vector<HELPINFO> requests;

protected:
    BOOL OnHelpInfo(HELPINFO* info) {
        requests.push_back(*info);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The map entry leads the help message to OnHelpInfo; without it nothing would be recorded.
BEGIN_MESSAGE_MAP(HelpRecorder, CDialog)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

TEST_F(DialogTest, F1AsksTheDialogForHelpOnTheFocusedControl) {
    HelpRecorder dialog;
    RunModal(dialog, [&] {
        QWidget* edit = ControlWidget(dialog, 1001);
        edit->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // Sent to the edit, although the dialog holds the handler: the key has to find its way up
        // from the focused control.
        QApplication::sendEvent(edit, &press);
        dialog.EndDialog(IDOK);
    });
    // Exactly one request, so a key press reported by both the edit and the dialog would fail
    // here. The element is read below, hence the assertion that stops the test.
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].iContextType, HELPINFO_WINDOW);
    // Names the control that had the focus, not the dialog that received the request.
    EXPECT_EQ(dialog.requests[0].iCtrlId, 1001);
}

}  // namespace
