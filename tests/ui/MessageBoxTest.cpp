// The framework's message box: its icon, text and caption, the answers, and a quit request
// ending a box that is up.

#include <atomic>
#include <string>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "platform/base/UserServices.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/QtUserServices.h"
#include "platform/ui/testing/UiTest.h"

namespace {

// Shows real message boxes and answers them from code. MessageBoxA does not return until its box
// ends, so every test arranges the answer beforehand, with a timer that fires in the box's own
// loop or by asking from a second thread. The fixture swaps in QtUserServices for each test, then
// restores the previous services and clears any pending quit, since both are state that outlives a
// test.
class MessageBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Installed after the base SetUp, so previous holds whatever that left in place. TearDown
        // undoes the steps in reverse order.
        previous = SetUserServices(&services);
    }
    void TearDown() override {
        SetUserServices(previous);
        // A quit still pending, such as the PostQuitMessage(0) of a failed case, would otherwise
        // end the next test's box.
        bcui::ModalLoop::TakeQuit(nullptr);
        UiTest::TearDown();
    }
    static QMessageBox* ShownBox() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window);
                box != nullptr && box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }

private:
    bcui::QtUserServices services;
    UserServices* previous = nullptr;
};

TEST_F(MessageBoxTest, ShowsIconTextAndCaptionAndReturnsTheButtonPressed) {
    struct Case {
        UINT type;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        int answer;
    };
    // MB_ICONSTOP alone leaves the button bits at zero, which is MB_OK, so the first case has only
    // an OK button to press.
    const Case cases[] = {
        {MB_ICONSTOP, QMessageBox::Critical, QMessageBox::Ok, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Cancel, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::No, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        std::string text;
        std::string caption;
        // Queued before the box exists and run by the box's loop. The captured locals stay alive
        // because MessageBoxA returns only after that loop ends.
        QTimer::singleShot(0, qApp, [&] {
            QMessageBox* box = ShownBox();
            QAbstractButton* button = box != nullptr ? box->button(c.press) : nullptr;
            if (button == nullptr) {
                PostQuitMessage(0);  // ends the box, and the test fails
                return;
            }
            // Everything is read before the click, because the click ends the box.
            icon = box->icon();
            text = box->text().toStdString();
            caption = box->windowTitle().toStdString();
            button->click();
        });
        // A null caption is the application's name.
        EXPECT_EQ(MessageBoxA(nullptr, "The device is not connected.", nullptr, c.type), c.answer);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(text, "The device is not connected.");
        EXPECT_EQ(caption, "UiTest");
        EXPECT_EQ(ShownBox(), nullptr);
    }
}

TEST_F(MessageBoxTest, BoxAskedForOnAnotherThreadRunsOnTheUiThread) {
    // No button has the id -1, so it stands for "not answered yet" in the loop below.
    std::atomic<int> answer{-1};
    std::atomic<bool> onUiThread{false};
    // The box runs in a loop of its own inside the one below; this answers it from there.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (QMessageBox* box = ShownBox()) {
            onUiThread = box->thread() == QThread::currentThread();
            box->button(QMessageBox::Cancel)->click();
        }
    });
    answering.start(10);
    std::thread asker([&] {
        answer = MessageBoxA(nullptr, "Saving failed.", "Caption", MB_OKCANCEL | MB_ICONSTOP);
    });
    QElapsedTimer elapsed;
    elapsed.start();
    // The asking thread is blocked until its box is answered, so this thread must keep processing
    // events. Joining before the loop would leave nobody to show the box.
    while (answer.load() == -1 && elapsed.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    asker.join();
    EXPECT_TRUE(onUiThread.load());
    EXPECT_EQ(answer.load(), IDCANCEL);
}

TEST_F(MessageBoxTest, QuitRequestFromAnotherThreadEndsTheBoxWithNoAnswer) {
    // The inner thread is joined inside the callback, so the quit is already posted when the box's
    // loop regains control.
    QTimer::singleShot(0, qApp, [] { std::thread([] { PostQuitMessage(4); }).join(); });
    // Should the request not end the box, this does, and the test fails instead of hanging.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QMessageBox* box = ShownBox()) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    giveUp.start(5000);
    // 0 is no button's id. The box ends without using up the quit, whose code 4 TakeQuit then
    // returns.
    EXPECT_EQ(MessageBoxA(nullptr, "Waiting", "Caption", MB_OK | MB_ICONSTOP), 0);
    EXPECT_EQ(ShownBox(), nullptr);
    int code = 0;
    ASSERT_TRUE(bcui::ModalLoop::TakeQuit(&code)) << "the application's loop still takes it";
    EXPECT_EQ(code, 4);
}

}  // namespace
