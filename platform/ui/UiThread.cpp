#include "platform/ui/UiThread.h"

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
    Queue& queue = TheQueue();
    std::unique_lock lock(queue.mutex);
    if (queue.receiver == nullptr) {
        return false;
    }
    QObject* receiver = queue.receiver;
    lock.unlock();
    // The receiver outlives this call unless the framework shuts down meanwhile, which only
    // the UI thread does, after its event loops have ended.
    return QMetaObject::invokeMethod(receiver, task, Qt::BlockingQueuedConnection);
}

}  // namespace bcui
