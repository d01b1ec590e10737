/*
 * Maps window handles to records and widgets back to handles, with one mutex over both maps and
 * the counters. Public methods that touch this state take the lock and resolve handles through
 * Find, which does not lock; the mutex is not recursive, so they must not call one another.
 * Register creates a record and Unregister removes it. In between, the UI thread pushes title,
 * visibility and activation into the record, which lets other threads query windows without
 * touching a QWidget.
 */
#include "platform/ui/WindowTable.h"

#include "platform/ui/Wnd.h"

namespace bcui {

WindowTable& WindowTable::Instance() {
    static WindowTable table;
    return table;
}

const WindowTable::Record* WindowTable::Find(HWND window) const {
    // The caller must hold the mutex. Foreign handles are refused before the process part is cut
    // off: with local id 3 in both processes, another process's handle would otherwise match
    // record 3 here.
    if (window == nullptr || !IsLocalWindowHandle(window)) {
        return nullptr;
    }
    const auto found = records.find(WindowHandleLocalId(window));
    return found != records.end() ? &found->second : nullptr;
}

WindowTable::Record* WindowTable::Find(HWND window) {
    return const_cast<Record*>(static_cast<const WindowTable*>(this)->Find(window));
}

HWND WindowTable::Register(QWidget* widget, const WindowClass& windowClass) {
    std::lock_guard lock(mutex);
    // Incremented before use, so the first id is 1 and 0 stays free to mean no active window. Ids
    // are not handed out again after Unregister until the counter wraps, so a stale handle finds
    // nothing.
    const std::uint32_t id = ++lastId;
    Record& record = records[id];
    record.widget = widget;
    // Only the address is kept, so the class row must outlive the window.
    record.windowClass = &windowClass;
    byWidget[widget] = id;
    return MakeWindowHandle(id);
}

void WindowTable::Unregister(HWND window) {
    std::unique_ptr<CWnd> temporary;
    {
        std::lock_guard lock(mutex);
        Record* record = Find(window);
        if (record == nullptr) {
            return;
        }
        // Moved out so that the wrapper is destroyed after the lock is released; a destructor
        // calling back into the table under the mutex would deadlock. The permanent object is not
        // owned here and is merely forgotten.
        temporary = std::move(record->temporary);
        byWidget.erase(record->widget);
        if (activeId == WindowHandleLocalId(window)) {
            activeId = 0;
        }
        records.erase(WindowHandleLocalId(window));
    }
    if (temporary) {
        // Cleared first, so the wrapper no longer names a window when it is destroyed.
        temporary->m_hWnd = nullptr;
    }
}

QWidget* WindowTable::Widget(HWND window) const {
    std::lock_guard lock(mutex);
    const Record* record = Find(window);
    return record != nullptr ? record->widget : nullptr;
}

HWND WindowTable::Handle(const QWidget* widget) const {
    std::lock_guard lock(mutex);
    const auto found = byWidget.find(widget);
    return found != byWidget.end() ? MakeWindowHandle(found->second) : nullptr;
}

WindowData* WindowTable::Data(HWND window) {
    std::lock_guard lock(mutex);
    Record* record = Find(window);
    // The pointer outlives the lock. It stays valid while other windows are registered, because
    // unordered_map does not move its elements, but Unregister of this window ends it.
    return record != nullptr ? &record->data : nullptr;
}

CWnd* WindowTable::Permanent(HWND window) const {
    std::lock_guard lock(mutex);
    const Record* record = Find(window);
    return record != nullptr ? record->permanent : nullptr;
}

void WindowTable::SetPermanent(HWND window, CWnd* wnd) {
    std::lock_guard lock(mutex);
    if (Record* record = Find(window)) {
        record->permanent = wnd;
    }
}

CWnd* WindowTable::Wrapper(HWND window) {
    std::lock_guard lock(mutex);
    Record* record = Find(window);
    if (record == nullptr) {
        return nullptr;
    }
    if (record->permanent != nullptr) {
        return record->permanent;
    }
    if (!record->temporary) {
        // Runs with the mutex held, so a wrapper's constructor must not call the table. The
        // temporary is kept, and later calls return the same object until a permanent one is set.
        record->temporary = record->windowClass->makeWrapper();
        record->temporary->m_hWnd = window;
    }
    return record->temporary.get();
}

WidgetKind WindowTable::Kind(HWND window) const {
    std::lock_guard lock(mutex);
    const Record* record = Find(window);
    // An unknown handle also reports Window, so this cannot serve as an existence test.
    return record != nullptr ? record->windowClass->kind : WidgetKind::Window;
}

bool WindowTable::Contains(HWND window) const {
    std::lock_guard lock(mutex);
    return Find(window) != nullptr;
}

std::vector<HWND> WindowTable::TopLevelHandles() const {
    std::lock_guard lock(mutex);
    std::vector<HWND> handles;
    for (const auto& [id, record] : records) {
        if (record.topLevel) {
            handles.push_back(MakeWindowHandle(id));
        }
    }
    return handles;
}

std::vector<TopLevelWindow> WindowTable::TopLevelWindows() const {
    std::lock_guard lock(mutex);
    std::vector<TopLevelWindow> windows;
    for (const auto& [id, record] : records) {
        if (record.topLevel) {
            windows.push_back({MakeWindowHandle(id), record.windowClass->name, record.title});
        }
    }
    return windows;
}

bool WindowTable::IsIconic(HWND window) const {
    std::lock_guard lock(mutex);
    const Record* record = Find(window);
    return record != nullptr && record->iconic;
}

HWND WindowTable::LastActivePopup(HWND window) const {
    std::lock_guard lock(mutex);
    const Record* record = Find(window);
    if (record == nullptr) {
        return nullptr;
    }
    // The most recently activated visible window owned, directly or not, by `window`.
    HWND best = window;
    std::uint64_t bestActivation = 0;
    for (const auto& [id, candidate] : records) {
        // Starting from 0 also excludes windows that were never activated, whose activation is 0.
        if (!candidate.topLevel || !candidate.visible || candidate.activation <= bestActivation) {
            continue;
        }
        // Follows the owner chain upwards until it meets the window or runs out. If A owns B
        // (activation 5) and B owns C (activation 9), asking for A gives C. With no match the
        // window itself is returned.
        for (HWND owner = candidate.owner; owner != nullptr;) {
            if (owner == window) {
                best = MakeWindowHandle(id);
                bestActivation = candidate.activation;
                break;
            }
            const Record* ownerRecord = Find(owner);
            owner = ownerRecord != nullptr ? ownerRecord->owner : nullptr;
        }
    }
    return best;
}

HWND WindowTable::ActiveWindow() const {
    std::lock_guard lock(mutex);
    return activeId != 0 ? MakeWindowHandle(activeId) : nullptr;
}

void WindowTable::UpdateTopLevel(HWND window, bool topLevel, const std::string& title, bool iconic,
                                 bool visible, HWND owner) {
    std::lock_guard lock(mutex);
    if (Record* record = Find(window)) {
        // The fields change under one lock, so a reader never sees a new title with an old
        // visibility.
        record->topLevel = topLevel;
        record->title = title;
        record->iconic = iconic;
        record->visible = visible;
        record->owner = owner;
    }
}

void WindowTable::NoteActivated(HWND window) {
    std::lock_guard lock(mutex);
    if (Record* record = Find(window)) {
        // A counter rather than a clock, so two activations never tie.
        record->activation = ++activationCount;
    }
}

void WindowTable::NoteActive(HWND window, bool active) {
    std::lock_guard lock(mutex);
    if (Find(window) == nullptr) {
        return;
    }
    const std::uint32_t id = WindowHandleLocalId(window);
    // A deactivation clears activeId only if it still names this window. When B becomes active
    // before A reports its loss, B stays recorded.
    if (active) {
        activeId = id;
    } else if (activeId == id) {
        activeId = 0;
    }
}

}  // namespace bcui
