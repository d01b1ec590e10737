#pragma once
// The fixture of GUI tests: one application for the test binary on Qt's offscreen platform,
// a registry store and runtime folder of each test's own (the joystick driver restarted on
// them), message boxes recorded instead of shown, and the manual timer clock on request.
//
//     TEST_F(MyDialogTest, OkSaves) {
//         CMyDialog dialog;
//         const INT_PTR result = RunModal(dialog, [&] {
//             Control<CButton>(dialog, 1046)->Click();
//             Click(dialog, IDOK);
//         });
//         EXPECT_EQ(result, IDOK);
//     }

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/WinTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Wnd.h"

class ManualClock;
class QWidget;

struct RecordedMessageBox {
    std::string text;
    std::string caption;
    UINT type = 0;
};

class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    void SetUp() override;
    void TearDown() override;

    // Runs the dialog modally; `step` runs once the modal loop is up and should end it.
    // Returns DoModal's result.
    INT_PTR RunModal(CDialog& dialog, const std::function<void()>& step);
    // The control's permanent or temporary object, cast to the control class; null if none.
    template <class T = CWnd>
    T* Control(CWnd& parent, int id) {
        return dynamic_cast<T*>(parent.GetDlgItem(id));
    }
    QWidget* ControlWidget(CWnd& parent, int id);
    // Presses the button as the user would.
    void Click(CWnd& parent, int id);
    // Delivers posted work and events.
    void ProcessEvents();
    // Delivers events until the condition holds or two seconds have passed.
    bool WaitFor(const std::function<bool()>& condition);
    // Runs `step` in the window with the title once it is up (in its modal loop), after
    // `open` has been called to open it.
    void InWindow(const char* title, const std::function<void(CWnd&)>& step,
                  const std::function<void()>& open);

    // Switches the timer service to the manual clock for the rest of the test.
    void UseManualClock();
    // Advances the manual clock (the due callbacks run first), then delivers what they posted.
    void AdvanceTime(DWORD ms);

    const std::vector<RecordedMessageBox>& MessageBoxes() const;
    // The runtime folder of this test, beside its registry store.
    static std::string RuntimeFolder();

private:
    std::unique_ptr<ManualClock> clock;
};
