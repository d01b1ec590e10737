// Dialog data exchange: radio groups, check boxes, integers and the validation messages.

#include <cstdlib>
#include <string>

#include <QLineEdit>

#include "platform/ui/Button.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/ui/TestResources.h"

namespace {

// Runs real dialogs to check how values pass between a dialog's members and its controls.
// DoDataExchange lists the bindings once and serves both directions: opening the dialog copies
// members to controls, and OK copies them back. The tests set members before RunModal, work the
// controls inside its callback and check the members after it returns. A value that fails
// validation leaves the dialog open with a message box recorded, so those runs are ended with
// Cancel.
class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(kExchangeDialog, nullptr, TestResources()) {}
    int choice = 1;
    int count = 6;
    int keystrokes = BST_CHECKED;
    int details = BST_INDETERMINATE;

    void DoDataExchange(CDataExchange* dx) override {
        // The id is that of the group's first button, and the member is the position of the
        // checked button counted from there: 0 for kTwoButtons, 1 for kFourButtons and 2 for
        // kOtherCount.
        DDX_Radio(dx, kTwoButtons, choice);
        DDX_Check(dx, kKeystrokes, keystrokes);
        DDX_Check(dx, kDetails, details);
        DDX_Text(dx, kCountEdit, count);
        // Has to follow the DDX_Text of the same field: it checks the number just read, and a
        // failure puts the focus on the control exchanged last.
        DDV_MinMaxInt(dx, count, 0, 32);
    }
};

class DataExchangeTest : public UiTest {
protected:
    QLineEdit* CountEdit(CWnd& dialog) {
        return qobject_cast<QLineEdit*>(ControlWidget(dialog, kCountEdit));
    }
};

TEST_F(DataExchangeTest, OpeningShowsTheMembersAndOkReadsTheControls) {
    ExchangeDialog dialog;
    const INT_PTR result = RunModal(dialog, [&] {
        EXPECT_EQ(Control<CButton>(dialog, kTwoButtons)->GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(Control<CButton>(dialog, kFourButtons)->GetCheck(), BST_CHECKED);
        EXPECT_EQ(Control<CButton>(dialog, kKeystrokes)->GetCheck(), BST_CHECKED);
        EXPECT_EQ(Control<CButton>(dialog, kDetails)->GetCheck(), BST_INDETERMINATE);
        EXPECT_EQ(CountEdit(dialog)->text(), QStringLiteral("6"));
        Click(dialog, kOtherCount);  // the group's buttons exclude each other
        // The box opened checked, so one click clears it.
        Click(dialog, kKeystrokes);
        Control<CButton>(dialog, kDetails)->SetCheck(BST_UNCHECKED);
        // Spaces around the number are accepted, and the member becomes 12.
        CountEdit(dialog)->setText(QStringLiteral(" 12 "));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.choice, 2);
    EXPECT_EQ(dialog.keystrokes, BST_UNCHECKED);
    EXPECT_EQ(dialog.details, BST_UNCHECKED);
    EXPECT_EQ(dialog.count, 12);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DataExchangeTest, NoCheckedRadioButtonExchangesMinusOne) {
    ExchangeDialog dialog;
    // Stands for "no button checked" in both directions: it opens the group with nothing checked,
    // and OK on such a group gives it back.
    dialog.choice = -1;
    RunModal(dialog, [&] {
        for (int id : {kTwoButtons, kFourButtons, kOtherCount}) {
            EXPECT_EQ(Control<CButton>(dialog, id)->GetCheck(), BST_UNCHECKED) << id;
        }
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dialog.choice, -1);
}

TEST_F(DataExchangeTest, RangeEndsThemselvesAreAccepted) {
    // Both limits belong to the range. The member starts at 6 in a new dialog for each value, so a
    // result of 0 or 32 must come from the control.
    for (const char* typed : {"0", "32"}) {
        SCOPED_TRACE(typed);
        ExchangeDialog dialog;
        const INT_PTR result = RunModal(dialog, [&] {
            CountEdit(dialog)->setText(QString::fromLatin1(typed));
            Click(dialog, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.count, std::atoi(typed));
        EXPECT_TRUE(MessageBoxes().empty());
    }
}

// A check box bound to an object of another class is left alone, not used as a button.
class MisboundDialog : public ExchangeDialog {
public:
    CStatic notAButton;
    // Does not call the base version, so this control is the only one exchanged. DDX_Control comes
    // first, so that the id already belongs to the CStatic when DDX_Check looks it up.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kKeystrokes, notAButton);
        DDX_Check(dx, kKeystrokes, keystrokes);
    }
};

TEST_F(DataExchangeTest, CheckOnAControlBoundToAnotherClassExchangesNothing) {
    MisboundDialog dialog;
    // Not a check state, so an exchange that went ahead would replace it and be noticed.
    dialog.keystrokes = 42;
    ::testing::internal::CaptureStderr();
    const INT_PTR result = RunModal(dialog, [&] { Click(dialog, IDOK); });
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.keystrokes, 42);
    EXPECT_NE(errors.find("control 1051 is a CStatic, not a button"), std::string::npos) << errors;
}

struct InvalidCount {
    const char* typed;
    const char* message;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter in its output, so
// it must stay in the namespace of InvalidCount.
void PrintTo(const InvalidCount& count, std::ostream* out) {
    *out << '"' << count.typed << '"';
}

class InvalidCountTest : public DataExchangeTest,
                         public ::testing::WithParamInterface<InvalidCount> {};

TEST_P(InvalidCountTest, OkShowsTheMessageAndKeepsTheDialogOpenOnTheField) {
    ExchangeDialog dialog;
    const INT_PTR result = RunModal(dialog, [&] {
        CountEdit(dialog)->setText(QString::fromLatin1(GetParam().typed));
        Click(dialog, IDOK);
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].text, GetParam().message);
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
        EXPECT_EQ(dialog.GetWidget()->focusWidget(), CountEdit(dialog));
        // The whole entry is selected, so that typing replaces it. For the empty entry both sides
        // are empty.
        EXPECT_EQ(CountEdit(dialog)->selectedText(), QString::fromLatin1(GetParam().typed));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// The first four are not integers that fit: "4x" is refused as a whole instead of being read as 4,
// and 99999999999 is too large for an int. 33 and -1 do parse and lie just outside 0 to 32, so
// they get the range message.
INSTANTIATE_TEST_SUITE_P(
    Counts, InvalidCountTest,
    ::testing::Values(InvalidCount{"abc", "Please enter an integer."},
                      InvalidCount{"", "Please enter an integer."},
                      InvalidCount{"4x", "Please enter an integer."},
                      InvalidCount{"99999999999", "Please enter an integer."},
                      InvalidCount{"33", "Please enter an integer between 0 and 32."},
                      InvalidCount{"-1", "Please enter an integer between 0 and 32."}));

}  // namespace
