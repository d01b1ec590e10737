/*
 * Copies bitmaps onto the surface a window keeps and tracks which area changed. AttachWindow ties
 * a context to a widget and sets its clip, while a memory context holds a selected bitmap that
 * BitBlt copies into a window context. BitBlt gathers the copied areas, and the destructor reports
 * them to the window unless the context belongs to a paint. Selected bitmaps and palettes are held
 * as plain pointers, so they must outlive their use in the context.
 */
#include "platform/ui/DeviceContext.h"

#include <algorithm>

#include <QPainter>
#include <QPointer>

#include "platform/ui/DibSection.h"
#include "platform/ui/PaintedWindow.h"
#include "platform/ui/Palette.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/Wnd.h"

struct CDC::State {
    // Turns null when the widget is destroyed, so a context that outlives its window draws and
    // reports nothing.
    QPointer<QWidget> window;     // a window context's widget
    bool inPaint = false;         // a CPaintDC inside WM_PAINT
    QRect clip;                   // client coordinates
    QRect drawn;                  // what this context drew, to be shown
    CBitmap* bitmap = nullptr;    // a memory context's selected bitmap
    CPalette* palette = nullptr;  // selected, for the caller's bookkeeping
    bool memory = false;

    bcui::PaintedWindow* Painted() const { return bcui::AsPaintedWindow(window.data()); }
};

CDC::CDC() : state(std::make_unique<State>()) {
    // The handle is the address of the state, which GetDIBColorTable casts back; it is valid only
    // while this CDC exists.
    m_hDC = reinterpret_cast<HDC>(state.get());
}

CDC::~CDC() {
    bcui::PaintedWindow* painted = state->Painted();
    if (painted != nullptr && !state->inPaint && !state->drawn.isEmpty()) {
        painted->Drawn(state->drawn);
    }
}

void CDC::AttachWindow(CWnd* window, bool inPaint) {
    state->window = window != nullptr ? window->GetWidget() : nullptr;
    bcui::PaintedWindow* painted = state->Painted();
    // The clip stays empty here, so GetClipBox gives NULLREGION and BitBlt returns FALSE.
    if (painted == nullptr) {
        return;
    }
    // With an empty paint rectangle a paint context works like a client context: it may draw in
    // the whole client area and reports its drawing when it ends.
    state->inPaint = inPaint && !painted->PaintRect().isEmpty();
    state->clip = state->inPaint ? painted->PaintRect() : painted->ClientRect();
}

BOOL CDC::CreateCompatibleDC(CDC* /*dc*/) {
    state->memory = true;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* previous = state->bitmap;
    state->bitmap = bitmap;
    return previous;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL /*forceBackground*/) {
    CPalette* previous = state->palette;
    state->palette = palette;
    return previous;
}

UINT CDC::RealizePalette() {
    return 0;
}

int CDC::GetClipBox(LPRECT rect) const {
    if (rect == nullptr) {
        return 0;
    }
    // QRect's right() and bottom() are the last pixels inside, while RECT's are one past them: 100
    // pixels from 0 have right() 99 and give 100.
    const QRect& clip = state->clip;
    *rect = clip.isEmpty() ? RECT{0, 0, 0, 0}
                           : RECT{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1};
    return clip.isEmpty() ? NULLREGION : SIMPLEREGION;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                 DWORD rop) {
    bcui::PaintedWindow* painted = state->Painted();
    if (painted == nullptr || rop != SRCCOPY || source == nullptr || !source->state->memory ||
        source->state->bitmap == nullptr) {
        return FALSE;
    }
    const QRect target = QRect(x, y, width, height) & state->clip;
    // A copy that is clipped away entirely counts as a success.
    if (target.isEmpty()) {
        return TRUE;
    }
    // Shifts the clipped target into source coordinates. For a copy to x 10 from source x 0 with a
    // clip starting at 15, reading starts at source column 5.
    const QRect from = target.translated(sourceX - x, sourceY - y);
    const HBITMAP handle = source->state->bitmap->GetSafeHandle();
    QPainter painter(&painted->Surface());
    if (const auto section = bcui::DibSectionFromHandle(handle)) {
        painter.drawImage(target.topLeft(), section->ToImage(from));
    } else {
        painter.drawPixmap(target.topLeft(), PixmapFromHandle(handle), from);
    }
    // The union is a bounding rectangle: 10 by 10 squares at x 0 and x 20 in the same row give one
    // area of 30 by 10, gap included.
    state->drawn |= target;
    return TRUE;
}

CClientDC::CClientDC(CWnd* window) {
    AttachWindow(window, false);
}

CPaintDC::CPaintDC(CWnd* window) {
    AttachWindow(window, true);
    m_ps.hdc = m_hDC;
    m_ps.fErase = FALSE;
    // Needs the clip that AttachWindow has just set.
    GetClipBox(&m_ps.rcPaint);
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours) {
    const auto* state = reinterpret_cast<const CDC::State*>(dc);
    if (state == nullptr || !state->memory || state->bitmap == nullptr || colours == nullptr) {
        return 0;
    }
    const auto section = bcui::DibSectionFromHandle(state->bitmap->GetSafeHandle());
    // Refusing a start past the table also keeps the unsigned subtraction below from wrapping.
    // With 256 colours, start 250 and count 10, 6 entries are copied.
    if (section == nullptr || start >= section->colours.size()) {
        return 0;
    }
    const UINT copied = std::min<UINT>(count, static_cast<UINT>(section->colours.size()) - start);
    std::copy_n(section->colours.begin() + start, copied, colours);
    return copied;
}
