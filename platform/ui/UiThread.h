#pragma once
// The thread the widgets live on, and the one queue other threads reach it through.

#include <functional>

namespace bcui {

// Makes the calling thread the UI thread (with a QApplication) and opens the queue.
void StartUiThread();
// Closes the queue; tasks still queued are dropped.
void StopUiThread();
bool IsUiThread();
// Any thread: queues the task for the UI thread. FALSE when the queue is closed.
bool PostToUiThread(std::function<void()> task);
// Any thread: runs the task on the UI thread and waits for it (directly on the UI thread).
bool RunOnUiThread(const std::function<void()>& task);

}  // namespace bcui
