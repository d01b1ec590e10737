#include "platform/ui/Static.h"

#include <QLabel>
#include <QVariant>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("Static", text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    if (label == nullptr) {
        return nullptr;
    }
    const HICON previous = GetIcon();
    label->setProperty("bcIcon", QVariant::fromValue(reinterpret_cast<qulonglong>(icon)));
    label->setPixmap(IconFromHandle(icon).pixmap(32, 32));
    return previous;
}

HICON CStatic::GetIcon() const {
    QWidget* widget = GetWidget();
    return widget != nullptr ? reinterpret_cast<HICON>(widget->property("bcIcon").toULongLong())
                             : nullptr;
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    if (label == nullptr) {
        return nullptr;
    }
    const auto previous = reinterpret_cast<HBITMAP>(label->property("bcBitmap").toULongLong());
    label->setProperty("bcBitmap", QVariant::fromValue(reinterpret_cast<qulonglong>(bitmap)));
    label->setPixmap(PixmapFromHandle(bitmap));
    return previous;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case STM_SETICON:
            return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(wParam)));
        case STM_SETIMAGE:
            if (wParam == IMAGE_ICON) {
                return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(lParam)));
            }
            return reinterpret_cast<LRESULT>(SetBitmap(reinterpret_cast<HBITMAP>(lParam)));
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
