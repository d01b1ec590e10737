#include "platform/ui/testing/UiTest.h"

#include <cstdlib>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "platform/base/UserServices.h"
#include "platform/timer/ManualClock.h"
#include "platform/ui/QtUserServices.h"
#include "platform/ui/UiThread.h"
#include "platform/ui/WinApp.h"
#include "tests/support/TestFolder.h"

namespace {
class RecordingServices final : public UserServices {
public:
    std::vector<RecordedMessageBox> boxes;

    // Recorded on the UI thread, as the real box is shown there.
    int MessageBox(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT type) override {
        RecordedMessageBox box{text != nullptr ? text : "", caption != nullptr ? caption : "",
                               type};
        bcui::RunOnUiThread([&] { boxes.push_back(box); });
        return IDOK;
    }
    void PostQuitMessage(int exitCode) override { quit.PostQuitMessage(exitCode); }

private:
    bcui::QtUserServices quit;
};

RecordingServices recorder;

// One per test process: CTest runs each test case in a process of its own.
struct Environment {
    TestFolder folder;
    int argc = 1;
    char name[8] = "uitest";
    char* argv[2] = {name, nullptr};
    CWinApp app{"UiTest"};

    Environment() { AfxWinInit(argc, argv); }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
};

Environment& TheEnvironment() {
    static Environment environment;
    return environment;
}

// Qt must shut down before main returns; later, its own globals are gone.
class Shutdown : public ::testing::Environment {
public:
    void TearDown() override { AfxWinTerm(); }
};
const auto* shutdown = ::testing::AddGlobalTestEnvironment(new Shutdown);
}  // namespace

UiTest::UiTest() = default;
UiTest::~UiTest() = default;

void UiTest::SetUp() {
    TheEnvironment();
    recorder.boxes.clear();
    SetUserServices(&recorder);
}

void UiTest::TearDown() {
    clock.reset();
    ProcessEvents();
}

INT_PTR UiTest::RunModal(CDialog& dialog, const std::function<void()>& step) {
    QTimer::singleShot(0, qApp, step);
    return dialog.DoModal();
}

QWidget* UiTest::ControlWidget(CWnd& parent, int id) {
    CWnd* control = parent.GetDlgItem(id);
    return control != nullptr ? control->GetWidget() : nullptr;
}

void UiTest::Click(CWnd& parent, int id) {
    auto* button = qobject_cast<QAbstractButton*>(ControlWidget(parent, id));
    ASSERT_NE(button, nullptr) << "no button " << id;
    button->click();
}

void UiTest::ProcessEvents() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void UiTest::UseManualClock() {
    if (!clock) {
        clock = std::make_unique<ManualClock>();
    }
}

void UiTest::AdvanceTime(DWORD ms) {
    UseManualClock();
    clock->Advance(ms);
    ProcessEvents();
}

const std::vector<RecordedMessageBox>& UiTest::MessageBoxes() const {
    return recorder.boxes;
}

std::string UiTest::RuntimeFolder() {
    return TheEnvironment().folder.Runtime();
}
