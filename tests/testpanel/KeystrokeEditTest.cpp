// Key releases as lines; nothing typed reaches the text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/ui/WindowStyles.h"
#include "platform/ui/testing/UiTest.h"
#include "shared/testpanel/KeystrokeEdit.h"

namespace {
// The parent is declared before the edit, so the edit is destroyed first.
class KeystrokeEditTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "keys", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200},
                                    nullptr, 0));
        ASSERT_TRUE(edit.Create(RECT{10, 10, 210, 110}, &parent, 1066));
        edit.SetFocus();
        ProcessEvents();
    }
    // The Qt widget behind the edit, so that QTest can send it key events directly; null if it is
    // not a QPlainTextEdit.
    QPlainTextEdit* Widget() { return qobject_cast<QPlainTextEdit*>(edit.GetWidget()); }
    std::string Text() { return edit.GetWindowText(); }

    CWnd parent;
    CKeystrokeEdit edit;
};
}  // namespace

// A line holds the virtual-key code in hex, preceded by the character of that code where there is
// one to show. F1 has code 0x70, which is also the letter p, so it gives "p <70>"; Shift, 0x10,
// gives only "<10>". The expected text grows with the rows, so a click that altered earlier lines
// would fail too.
TEST_F(KeystrokeEditTest, EachReleaseAddsTheKeysLine) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* line;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "A <41>\r\n"},
        {Qt::Key_Shift, Qt::NoModifier, "<10>\r\n"},
        {Qt::Key_Return, Qt::NoModifier, "<d>\r\n"},
        {Qt::Key_Space, Qt::NoModifier, "  <20>\r\n"},
        {Qt::Key_F1, Qt::NoModifier, "p <70>\r\n"},
        {Qt::Key_Semicolon, Qt::NoModifier, "<ba>\r\n"},
        {Qt::Key_Alt, Qt::NoModifier, "<12>\r\n"},
    };
    std::string expected;
    for (const Case& c : cases) {
        QTest::keyClick(Widget(), c.key, c.modifiers);
        expected += c.line;
        EXPECT_EQ(Text(), expected) << c.line;
    }
}

TEST_F(KeystrokeEditTest, RepeatsAddOneLineAndTypingNeverEdits) {
    QTest::keyPress(Widget(), Qt::Key_B);
    // The last argument marks the press as an auto-repeat, as a held key sends it.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), true);
    QApplication::sendEvent(Widget(), &repeat);
    QApplication::sendEvent(Widget(), &repeat);
    EXPECT_EQ(Text(), "") << "presses type nothing";
    QTest::keyRelease(Widget(), Qt::Key_B);
    EXPECT_EQ(Text(), "B <42>\r\n");
    QTest::keyClick(Widget(), Qt::Key_Backspace);
    EXPECT_EQ(Text(), "B <42>\r\n<8>\r\n") << "Backspace erases nothing";
}

TEST_F(KeystrokeEditTest, LinesGoInAtPosition32767) {
    edit.SetWindowText("start");
    // Puts the caret at the front, so that a line inserted at the caret would come before "start"
    // and fail the check.
    edit.SetSel(0, 0);
    edit.AppendKey('Z');
    EXPECT_EQ(Text(), "startZ <5a>\r\n") << "the end while the text is shorter";
}
