/*
 * Runs nested Qt event loops that one quit request can end together. Run keeps its loop on a
 * per-thread stack while it executes; RequestQuit sets a pending mark and exits each loop on the
 * stack, and Run returns false until TakeQuit clears the mark.
 */
#include "platform/ui/ModalLoop.h"

#include <vector>

#include <QEventLoop>

namespace bcui {
namespace {
struct QuitState {
    std::vector<QEventLoop*> loops;
    bool pending = false;
    int code = 0;
};

// Event loops belong to their thread; only the UI thread runs any.
thread_local QuitState state;
}  // namespace

bool ModalLoop::Run() {
    if (state.pending) {
        return false;
    }
    QEventLoop eventLoop;
    loop = &eventLoop;
    state.loops.push_back(&eventLoop);
    eventLoop.exec(QEventLoop::DialogExec);
    state.loops.pop_back();
    // The event loop dies with this call; null turns a later Exit into a no-op.
    loop = nullptr;
    return !state.pending;
}

void ModalLoop::Exit() {
    if (loop != nullptr) {
        loop->exit(0);
    }
}

void ModalLoop::RequestQuit(int exitCode) {
    state.pending = true;
    state.code = exitCode;
    for (QEventLoop* running : state.loops) {
        running->exit(0);
    }
}

bool ModalLoop::Running() {
    return !state.loops.empty();
}

bool ModalLoop::TakeQuit(int* exitCode) {
    if (!state.pending) {
        return false;
    }
    state.pending = false;
    if (exitCode != nullptr) {
        *exitCode = state.code;
    }
    return true;
}

}  // namespace bcui
