#include "platform/ui/UiThread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <QSocketNotifier>

#include "platform/base/Fault.h"

namespace bcui {
namespace {
// Tasks cross threads under our own lock and the UI thread is woken through an eventfd, so
// no data passes through Qt's internal queue: the hand-over stays visible to ThreadSanitizer.
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    int wakeFd = -1;                      // open while the queue is
    QSocketNotifier* notifier = nullptr;  // lives on the UI thread
    std::thread::id uiThread;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// One task at a time, so a task that runs a modal loop leaves the rest to that loop, in order.
void RunQueuedTasks() {
    Queue& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        if (queue.wakeFd < 0) {
            return;
        }
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(queue.wakeFd, &count, sizeof count);
    }
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.tasks.empty()) {
                return;
            }
            task = std::move(queue.tasks.front());
            queue.tasks.pop_front();
        }
        CallGuarded("a task posted to the UI thread", task);
    }
}
}  // namespace

void StartUiThread() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.uiThread = std::this_thread::get_id();
    if (queue.wakeFd >= 0) {
        return;
    }
    queue.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (queue.wakeFd < 0) {
        return;
    }
    queue.notifier = new QSocketNotifier(queue.wakeFd, QSocketNotifier::Read);
    QObject::connect(queue.notifier, &QSocketNotifier::activated, &RunQueuedTasks);
}

void StopUiThread() {
    Queue& queue = TheQueue();
    QSocketNotifier* notifier = nullptr;
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(queue.mutex);
        notifier = queue.notifier;
        queue.notifier = nullptr;
        dropped.swap(queue.tasks);
        if (queue.wakeFd >= 0) {
            ::close(queue.wakeFd);
            queue.wakeFd = -1;
        }
    }
    delete notifier;
    // The dropped tasks are destroyed here, on the UI thread, unrun.
}

bool IsUiThread() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.wakeFd >= 0 && queue.uiThread == std::this_thread::get_id();
}

bool PostToUiThread(std::function<void()> task) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    if (queue.wakeFd < 0) {
        return false;
    }
    queue.tasks.push_back(std::move(task));
    const std::uint64_t one = 1;
    return ::write(queue.wakeFd, &one, sizeof one) == static_cast<ssize_t>(sizeof one);
}

bool RunOnUiThread(const std::function<void()>& task) {
    if (IsUiThread()) {
        task();
        return true;
    }
    // Signalled when the queued task is gone, run or dropped undelivered at shutdown. Our own
    // lock, not Qt's blocking connection, so the hand-over is visible to thread checkers.
    struct Completion {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    struct Signal {
        explicit Signal(std::shared_ptr<Completion> c) : completion(std::move(c)) {}
        Signal(const Signal&) = delete;
        Signal& operator=(const Signal&) = delete;
        ~Signal() {
            std::lock_guard lock(completion->mutex);
            completion->finished = true;
            completion->done.notify_all();
        }
        std::shared_ptr<Completion> completion;
    };
    auto completion = std::make_shared<Completion>();
    auto signal = std::make_shared<Signal>(completion);
    if (!PostToUiThread([&task, signal]() mutable {
            task();
            signal.reset();
        })) {
        return false;
    }
    signal.reset();
    std::unique_lock lock(completion->mutex);
    completion->done.wait(lock, [&] { return completion->finished; });
    return true;
}

}  // namespace bcui
