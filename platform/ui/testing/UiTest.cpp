#include "platform/ui/testing/UiTest.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "platform/base/UserServices.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/registry/RegistryStore.h"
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

// The application lives as long as the test process; each test gets an environment of its
// own (the folder holding the store and the runtime folder), so the cases of one process see
// nothing of each other, however many run and in whatever order.
struct Application {
    int argc = 1;
    char name[8] = "uitest";
    char* argv[2] = {name, nullptr};
    CWinApp app{"UiTest"};

    Application() { AfxWinInit(argc, argv); }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

std::optional<TestFolder> folder;

// Starts the test's environment: the store, the joystick driver and the framework's meeting
// points in the runtime folder all move to a fresh folder.
void EnterFreshFolder() {
    folder.emplace();
    RegCloseStore();
    RegSetProcessReadOnly(FALSE);
    RestartJoystickDriver();
    static Application application;
    AfxRejoinRuntimeFolder();
}

void LeaveFolder() {
    RestartJoystickDriver();
    RegCloseStore();
    RegSetProcessReadOnly(FALSE);
    folder.reset();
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
    EnterFreshFolder();
    recorder.boxes.clear();
    SetUserServices(&recorder);
}

void UiTest::TearDown() {
    clock.reset();
    ProcessEvents();
    LeaveFolder();
}

INT_PTR UiTest::RunModal(CDialog& dialog, const std::function<void()>& step) {
    QTimer::singleShot(0, qApp, [&dialog, step] {
        step();
        // A step that stopped at a failed assertion did not close the dialog: the test ends
        // with its failure instead of waiting for ever.
        if (HasFatalFailure()) {
            dialog.EndDialog(-1);
        }
    });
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
    return folder ? folder->Runtime() : std::string();
}

bool UiTest::WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void UiTest::InWindow(const char* title, const std::function<void(CWnd&)>& step,
                      const std::function<void()>& open) {
    bool ran = false;
    // Looks until the window is up: it may open behind a menu or a posted command.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!ran && widget->isVisible() && widget->windowTitle() == QString::fromUtf8(title)) {
                ran = true;
                poll.stop();
                CWnd* window = CWnd::FindWindow(nullptr, title);
                ASSERT_NE(window, nullptr);
                step(*window);
                return;
            }
        }
    });
    poll.start();
    open();
    WaitFor([&] { return ran; });
    poll.stop();
    EXPECT_TRUE(ran) << "no window \"" << title << "\" came up";
}
