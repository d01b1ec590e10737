// Posting and sending to a window from other threads, and window timers on the test clock.

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/base/UserServices.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiTest.h"

namespace {

// Exchanges messages with a window whose handlers record what reached them and on which thread.
// The test's own thread is the UI thread, so messages from other threads are delivered only while
// the test pumps events through WaitFor or ProcessEvents. Timer tests switch to the manual clock
// before setting a timer, after which AdvanceTime decides when ticks fall due.
constexpr UINT kPosted = WM_APP + 1;
constexpr UINT kSent = WM_APP + 2;
constexpr UINT kThrows = WM_APP + 3;
constexpr UINT_PTR kThrowingTimer = 9;

// The vectors need no lock, because the handlers and the tests' checks run on the same thread.
// uiThread is taken when the object is constructed, so the window must be built on the UI thread.
class ReceivingWindow : public CWnd {
public:
    struct Delivery {
        WPARAM wParam;
        LPARAM lParam;
        std::thread::id thread;
    };
    std::vector<Delivery> posted;
    std::vector<UINT_PTR> ticks;

    LRESULT OnPosted(WPARAM wParam, LPARAM lParam) {
        posted.push_back({wParam, lParam, std::this_thread::get_id()});
        return 0;
    }
    LRESULT OnSent(WPARAM wParam, LPARAM lParam) {
        // The sum proves that both parameters arrived, while -1 shows a handler run on the wrong
        // thread.
        return std::this_thread::get_id() == uiThread ? static_cast<LRESULT>(wParam + lParam) : -1;
    }
    LRESULT OnThrows(WPARAM /*wParam*/, LPARAM /*lParam*/) {
        throw std::runtime_error("disk full");
    }
    void OnTimer(UINT_PTR id) {
        // Recorded before the throw, so a tick that fails is still counted.
        ticks.push_back(id);
        if (id == kThrowingTimer) {
            throw std::runtime_error("disk full");
        }
    }

    std::thread::id uiThread = std::this_thread::get_id();

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReceivingWindow, CWnd)
ON_MESSAGE(kPosted, OnPosted)
ON_MESSAGE(kSent, OnSent)
ON_MESSAGE(kThrows, OnThrows)
ON_WM_TIMER()
END_MESSAGE_MAP()

class MessagingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(window.CreateEx(0, nullptr, "Receiver", WS_OVERLAPPEDWINDOW,
                                    RECT{0, 0, 100, 80}, nullptr, 0));
    }
    // Posted work arrives asynchronously; wait for it, at most a few seconds.
    template <typename Done>
    void WaitFor(Done done) {
        QElapsedTimer elapsed;
        elapsed.start();
        // Gives up after five seconds without reporting it, so callers check the condition again
        // afterwards.
        while (!done() && elapsed.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    ReceivingWindow window;
};

TEST_F(MessagingTest, PostFromOtherThreadsArrivesOnTheUiThreadInOrder) {
    const HWND handle = window.m_hWnd;
    std::thread poster([handle] {
        for (WPARAM i = 0; i < 50; ++i) {
            ::PostMessage(handle, kPosted, i, static_cast<LPARAM>(i * 2));
        }
    });
    // Joining first is possible because posting does not wait for the handler. All 50 messages are
    // queued before the first is delivered, which makes the order check meaningful.
    poster.join();
    WaitFor([&] { return window.posted.size() == 50; });
    ASSERT_EQ(window.posted.size(), 50u);
    for (WPARAM i = 0; i < 50; ++i) {
        EXPECT_EQ(window.posted[i].wParam, i);
        EXPECT_EQ(window.posted[i].lParam, static_cast<LPARAM>(i * 2));
        EXPECT_EQ(window.posted[i].thread, window.uiThread);
    }
}

TEST_F(MessagingTest, SendFromAnotherThreadWaitsForTheHandlerOnTheUiThread) {
    const HWND handle = window.m_hWnd;
    std::atomic<LRESULT> answer{0};
    std::atomic<bool> finished{false};
    std::thread sender([&] {
        answer = ::SendMessage(handle, kSent, 40, 2);
        finished = true;
    });
    // Unlike the posting test, this pumps before joining. SendMessage holds the sender until the
    // UI thread has run OnSent, so joining first would deadlock. The answer is 40 + 2 = 42.
    WaitFor([&] { return finished.load(); });
    sender.join();
    EXPECT_EQ(answer.load(), 42);
}

TEST_F(MessagingTest, PostToADestroyedWindowIsRefusedAndNothingArrives) {
    // Kept in a local so that the old handle can still be used once the window is gone.
    const HWND handle = window.m_hWnd;
    ASSERT_TRUE(window.DestroyWindow());
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_FALSE(::PostMessage(handle, kPosted, 1, 1));
    ProcessEvents();
    EXPECT_TRUE(window.posted.empty());
}

TEST_F(MessagingTest, PostToAWindowDestroyedBeforeDeliveryIsDropped) {
    const HWND handle = window.m_hWnd;
    // The post succeeds because the window still exists, but no events are processed before it is
    // destroyed. The message must then vanish rather than reach a dead window.
    ASSERT_TRUE(::PostMessage(handle, kPosted, 1, 1));
    ASSERT_TRUE(window.DestroyWindow());
    ProcessEvents();
    EXPECT_TRUE(window.posted.empty());
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
}

TEST_F(MessagingTest, HandlerThatThrowsIsReportedOnceEachTimeAndTheProgramGoesOn) {
    UseManualClock();
    ::testing::internal::CaptureStderr();
    // A handler that throws yields 0 to the sender, and the exception does not leave SendMessage.
    EXPECT_EQ(window.SendMessage(kThrows), 0);
    std::thread([handle = window.m_hWnd] {
        ::PostMessage(handle, kThrows, 0, 0);
        ::PostMessage(handle, kPosted, 3, 0);
    }).join();
    ASSERT_EQ(window.SetTimer(kThrowingTimer, 100), kThrowingTimer);
    AdvanceTime(100);
    AdvanceTime(100);
    // The kPosted message was queued behind the throwing one, so its arrival shows that both have
    // been handled.
    WaitFor([&] { return window.posted.size() == 1; });
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(window.posted.size(), 1u) << "later messages still arrive";
    EXPECT_EQ(window.ticks.size(), 2u) << "the timer keeps ticking";
    // Sent, posted, two ticks: four faults, each reported once.
    ASSERT_EQ(MessageBoxes().size(), 4u);
    for (const RecordedMessageBox& box : MessageBoxes()) {
        EXPECT_NE(box.text.find("disk full"), std::string::npos) << box.text;
        EXPECT_EQ(box.caption, "UiTest");
        EXPECT_EQ(box.type & MB_ICONSTOP, MB_ICONSTOP);
    }
    // Counts each occurrence of the text, so a fault written twice to standard error would make
    // five instead of four.
    std::size_t lines = 0;
    for (std::size_t at = errors.find("disk full"); at != std::string::npos;
         at = errors.find("disk full", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 4u) << errors;
}

TEST_F(MessagingTest, WindowTimerTicksWithTheClockAndDoesNotPileUp) {
    UseManualClock();
    ASSERT_EQ(window.SetTimer(7, 100), 7u);
    // 99 ms is one short of the period. The next 1 ms brings the first tick, and a further 100 ms
    // the second.
    AdvanceTime(99);
    EXPECT_TRUE(window.ticks.empty());
    AdvanceTime(1);
    AdvanceTime(100);
    EXPECT_EQ(window.ticks, (std::vector<UINT_PTR>{7, 7}));
    // Five periods while the UI thread is busy give one tick, not five.
    AdvanceTime(500);
    // Two earlier ticks and one for the whole 500 ms step make three. After KillTimer, ten more
    // periods add none.
    EXPECT_EQ(window.ticks.size(), 3u);
    ASSERT_TRUE(window.KillTimer(7));
    AdvanceTime(1000);
    EXPECT_EQ(window.ticks.size(), 3u);
}

}  // namespace
