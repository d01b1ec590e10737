#include "platform/ui/UiThread.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

namespace bcui {
namespace {
struct Queue {
    std::mutex mutex;
    QObject* receiver = nullptr;  // lives on the UI thread
    std::thread::id uiThread;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}
}  // namespace

void StartUiThread() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    if (queue.receiver == nullptr) {
        queue.receiver = new QObject;
    }
    queue.uiThread = std::this_thread::get_id();
}

void StopUiThread() {
    Queue& queue = TheQueue();
    QObject* receiver = nullptr;
    {
        std::lock_guard lock(queue.mutex);
        receiver = queue.receiver;
        queue.receiver = nullptr;
    }
    // Deleting the receiver drops the tasks still queued for it.
    delete receiver;
}

bool IsUiThread() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.receiver != nullptr && queue.uiThread == std::this_thread::get_id();
}

bool PostToUiThread(std::function<void()> task) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    if (queue.receiver == nullptr) {
        return false;
    }
    return QMetaObject::invokeMethod(queue.receiver, std::move(task), Qt::QueuedConnection);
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
