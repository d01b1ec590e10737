#pragma once
// The process's windows by handle: which widget a handle names, which CWnd receives its
// messages, and what other processes may ask about top-level windows. Handles are
// (pid << 32) | localId. The widget and CWnd parts are used on the UI thread only; the
// top-level summary (title, class, minimised, last active pop-up, the active window) is kept
// current by the UI thread and read from any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/messages/WindowDirectory.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowData.h"

class CWnd;
class QWidget;

namespace bcui {

class WindowTable {
public:
    static WindowTable& Instance();

    // UI thread. Gives the widget its handle.
    HWND Register(QWidget* widget, const WindowClass& windowClass);
    // UI thread; deletes the temporary wrapper and forgets the window.
    void Unregister(HWND window);

    QWidget* Widget(HWND window) const;
    // The handle of a registered widget; null for others.
    HWND Handle(const QWidget* widget) const;
    // The window's record; null for unknown windows. UI thread.
    WindowData* Data(HWND window);
    CWnd* Permanent(HWND window) const;
    void SetPermanent(HWND window, CWnd* wnd);
    // The permanent object, else a temporary of the kind's class, made on first use.
    CWnd* Wrapper(HWND window);
    WidgetKind Kind(HWND window) const;

    // Any thread.
    bool Contains(HWND window) const;
    std::vector<HWND> TopLevelHandles() const;
    std::vector<TopLevelWindow> TopLevelWindows() const;
    bool IsIconic(HWND window) const;
    HWND LastActivePopup(HWND window) const;
    // The top-level window that has the keyboard focus of the session; nullptr if none.
    HWND ActiveWindow() const;

    // UI thread: keeps the top-level summary current.
    void UpdateTopLevel(HWND window, bool topLevel, const std::string& title, bool iconic,
                        bool visible, HWND owner);
    void NoteActivated(HWND window);
    // A top-level window became active or stopped being so.
    void NoteActive(HWND window, bool active);

private:
    struct Record {
        QWidget* widget = nullptr;
        const WindowClass* windowClass = nullptr;
        CWnd* permanent = nullptr;
        std::unique_ptr<CWnd> temporary;
        WindowData data;
        bool topLevel = false;
        std::string title;
        bool iconic = false;
        bool visible = false;
        HWND owner = nullptr;
        std::uint64_t activation = 0;
    };

    mutable std::mutex mutex;
    std::unordered_map<std::uint32_t, Record> records;
    std::unordered_map<const QWidget*, std::uint32_t> byWidget;
    std::uint32_t lastId = 0;
    std::uint64_t activationCount = 0;
    std::uint32_t activeId = 0;

    const Record* Find(HWND window) const;
    Record* Find(HWND window);
};

}  // namespace bcui
