/*
 * Turns Qt icons, pixmaps and device-independent sections into opaque handles and back, and maps
 * between widgets and window handles. Icons and bitmaps have a table each, created on first use,
 * so an icon handle and a bitmap handle may carry the same number without meeting. A lookup hands
 * out a copy of the stored value, which outlives the handle. Window handles come from WindowTable
 * and are not entered here.
 */
#include "platform/ui/QtInterop.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/ui/DibSection.h"
#include "platform/ui/WindowTable.h"

namespace {
// Handles are small numbers in a table, so that a stale handle finds nothing instead of
// freed memory.
template <typename Value>
class HandleTable {
public:
    // The counter is raised before use, so the first handle is 1 and 0 stays free to mean "no
    // object". Remove does not give a number back for reuse.
    std::uintptr_t Add(Value value) {
        std::lock_guard lock(mutex);
        const std::uintptr_t handle = ++last;
        values.emplace(handle, std::move(value));
        return handle;
    }
    // Returns by value: a reference into the map could dangle as soon as the lock is released. An
    // unknown handle, 0 included, gives a default-constructed Value.
    Value Get(std::uintptr_t handle) const {
        std::lock_guard lock(mutex);
        const auto found = values.find(handle);
        return found != values.end() ? found->second : Value();
    }
    bool Remove(std::uintptr_t handle) {
        std::lock_guard lock(mutex);
        return values.erase(handle) != 0;
    }

private:
    mutable std::mutex mutex;
    std::unordered_map<std::uintptr_t, Value> values;
    std::uintptr_t last = 0;
};

HandleTable<QIcon>& Icons() {
    static HandleTable<QIcon> icons;
    return icons;
}

// A bitmap is a pixmap, or a device-independent section whose bytes the program owns.
struct BitmapObject {
    // Left null when section is set; PixmapFromHandle looks at section first.
    QPixmap pixmap;
    std::shared_ptr<bcui::DibSection> section;
};

HandleTable<BitmapObject>& Bitmaps() {
    static HandleTable<BitmapObject> bitmaps;
    return bitmaps;
}
}  // namespace

QWidget* WidgetFromHandle(HWND window) {
    return bcui::WindowTable::Instance().Widget(window);
}

HWND HandleFromWidget(const QWidget* widget) {
    return widget != nullptr ? bcui::WindowTable::Instance().Handle(widget) : nullptr;
}

HICON CreateIconHandle(const QIcon& icon) {
    return icon.isNull() ? nullptr : reinterpret_cast<HICON>(Icons().Add(icon));
}

QIcon IconFromHandle(HICON icon) {
    return Icons().Get(reinterpret_cast<std::uintptr_t>(icon));
}

BOOL DestroyIcon(HICON icon) {
    return Icons().Remove(reinterpret_cast<std::uintptr_t>(icon));
}

HBITMAP CreateBitmapHandle(const QPixmap& pixmap) {
    return pixmap.isNull() ? nullptr
                           : reinterpret_cast<HBITMAP>(Bitmaps().Add(BitmapObject{pixmap, {}}));
}

QPixmap PixmapFromHandle(HBITMAP bitmap) {
    // This copy holds a share of the section, which therefore lives through the conversion even if
    // the handle is removed meanwhile. The image is made anew at each call, from the bytes as they
    // are then.
    const BitmapObject object = Bitmaps().Get(reinterpret_cast<std::uintptr_t>(bitmap));
    if (object.section != nullptr) {
        const bcui::DibSection& section = *object.section;
        return QPixmap::fromImage(section.ToImage(QRect(0, 0, section.width, section.height)));
    }
    return object.pixmap;
}

namespace bcui {
HBITMAP CreateDibSectionHandle(std::shared_ptr<DibSection> section) {
    return section == nullptr ? nullptr
                              : reinterpret_cast<HBITMAP>(
                                    Bitmaps().Add(BitmapObject{QPixmap(), std::move(section)}));
}

std::shared_ptr<DibSection> DibSectionFromHandle(HBITMAP bitmap) {
    return Bitmaps().Get(reinterpret_cast<std::uintptr_t>(bitmap)).section;
}
}  // namespace bcui

BOOL DeleteObject(HBITMAP bitmap) {
    return Bitmaps().Remove(reinterpret_cast<std::uintptr_t>(bitmap));
}
