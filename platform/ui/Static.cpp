/*
 * Builds the label behind a static control and lets its picture be changed later. CreateWidget
 * picks the label's content from the type bits of the window style; afterwards SetIcon and
 * SetBitmap replace the pixmap and keep the handle in the window data, where GetIcon and GetBitmap
 * find it. DefWindowProc routes the STM_ messages to the same two setters, so a message and a
 * direct call have the same effect.
 */
#include "platform/ui/Static.h"

#include <QIcon>
#include <QLabel>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/WindowData.h"
#include "platform/ui/WindowWidget.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

QWidget* CStatic::CreateWidget(const bcui::WindowSpec& desc) {
    auto* label = new bcui::WindowWidget<QLabel>(desc.parent);
    // QLabel would otherwise guess the format and take text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    // The type is a number within the masked bits, not a set of flags, so it is compared whole;
    // SS_SUNKEN lies outside the mask and is tested separately below.
    const DWORD type = desc.style & SS_TYPEMASK;
    switch (type) {
        case SS_ICON: {
            const QIcon icon = IconFromHandle(LoadIconA(desc.module, desc.imageId));
            label->setPixmap(icon.pixmap(32, 32));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
        case SS_BITMAP: {
            const HBITMAP bitmap = LoadBitmapA(desc.module, desc.imageId);
            label->setPixmap(PixmapFromHandle(bitmap));
            // The label holds its pixmap by now, and the handle was loaded here, so it is released
            // here.
            DeleteObject(bitmap);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
        case SS_BLACKFRAME:
        case SS_BLACKRECT: {
            // A box frame is drawn in the WindowText colour and the filled background in the
            // Window colour; both turn black and the type decides which one shows.
            label->setFrameShape(type == SS_BLACKFRAME ? QFrame::Box : QFrame::NoFrame);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            palette.setColor(QPalette::Window, Qt::black);
            label->setPalette(palette);
            label->setAutoFillBackground(type == SS_BLACKRECT);
            break;
        }
        case SS_ETCHEDFRAME:
            label->setFrameStyle(QFrame::Box | QFrame::Sunken);
            break;
        default: {
            label->setText(bcui::StaticDisplayText(desc.text, desc.style));
            Qt::Alignment horizontal = Qt::AlignLeft;
            if (type == SS_CENTER) {
                horizontal = Qt::AlignHCenter;
            } else if (type == SS_RIGHT) {
                horizontal = Qt::AlignRight;
            }
            label->setAlignment(horizontal | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        }
    }
    // Comes after the switch so that the sunken panel replaces whatever frame the type has set.
    if ((desc.style & SS_SUNKEN) != 0) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    return label;
}

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("Static", text, style, rect, parent, id);
}

// Null means either that no icon was stored before or that the window has no label. The previous
// handle goes back to the caller; neither icon is destroyed here.
HICON CStatic::SetIcon(HICON icon) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    if (label == nullptr) {
        return nullptr;
    }
    const HICON previous = GetIcon();
    // The same image again changes nothing on the screen: no repaint for it.
    if (icon == previous && icon != nullptr) {
        return previous;
    }
    bcui::WidgetData(label)->icon = icon;
    label->setPixmap(IconFromHandle(icon).pixmap(32, 32));
    return previous;
}

HICON CStatic::GetIcon() const {
    const bcui::WindowData* data = bcui::WidgetData(GetWidget());
    return data != nullptr ? data->icon : nullptr;
}

HBITMAP CStatic::GetBitmap() const {
    const bcui::WindowData* data = bcui::WidgetData(GetWidget());
    return data != nullptr ? data->bitmap : nullptr;
}

// Works as SetIcon does, with the bitmap field. A null bitmap skips the shortcut for equal
// handles, so clearing the picture reaches the label even when no handle was stored.
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    if (label == nullptr) {
        return nullptr;
    }
    bcui::WindowData* data = bcui::WidgetData(label);
    const HBITMAP previous = data->bitmap;
    if (bitmap == previous && bitmap != nullptr) {
        return previous;
    }
    data->bitmap = bitmap;
    label->setPixmap(PixmapFromHandle(bitmap));
    return previous;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // STM_SETICON carries the icon in wParam; STM_SETIMAGE has the image type there and the
        // handle in lParam.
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
