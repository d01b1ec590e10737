#pragma once
// The UI thread's nested event loops (the application's and each modal dialog's) and the
// quit request: PostQuitMessage ends every running loop, and loops started while the request
// is pending end at once, until the application's loop takes the request.

class QEventLoop;

namespace bcui {

class ModalLoop {
public:
    // False when a quit request ended (or prevented) the loop.
    bool Run();
    void Exit();

    static void RequestQuit(int exitCode);
    // Takes the pending quit request: true and its code when there was one.
    static bool TakeQuit(int* exitCode);
    // Whether the calling thread is inside one of these loops.
    static bool Running();

private:
    QEventLoop* loop = nullptr;
};

}  // namespace bcui
