#pragma once
// Bridges between the framework's handles and Qt objects, for the platform code that sits
// beside the framework (shell icons, the Control Panel host) and for tests. UI thread only.

#include <QIcon>
#include <QPixmap>

#include "platform/base/WinTypes.h"

class QWidget;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;

// The widget of a window of this process; null for other processes' windows and null.
QWidget* WidgetFromHandle(HWND window);
// The window handle of a framework widget; null for widgets the framework did not make.
HWND HandleFromWidget(const QWidget* widget);

// A new icon handle owned by the caller (DestroyIcon releases it); null for a null icon.
HICON CreateIconHandle(const QIcon& icon);
// The icon behind a handle; a null icon for null or unknown handles.
QIcon IconFromHandle(HICON icon);
BOOL DestroyIcon(HICON icon);

// Bitmap handles work alike (DeleteObject releases them).
HBITMAP CreateBitmapHandle(const QPixmap& pixmap);
QPixmap PixmapFromHandle(HBITMAP bitmap);
