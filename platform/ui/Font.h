#pragma once
// CFont: a logical font. "MS Sans Serif", the dialog font of the templates, maps to DejaVu
// Sans, whose 8-point size has the same dialog base units (6 x 13 pixels at 96 dpi).

#include <QFont>

#include "platform/base/WinTypes.h"

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FF_SWISS = 0x20;

class CFont {
public:
    // Height in pixels: negative for the character height, positive for the cell height;
    // width is the average character width (0: the face's own). Escapement, orientation,
    // character set, precisions, quality and pitch are accepted and not used.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
    // Tenths of a point.
    BOOL CreatePointFont(int pointSizeTenths, LPCSTR face);
    BOOL DeleteObject();
    bool IsCreated() const { return created; }
    const QFont& Font() const { return font; }

    // The Qt face for a template or logical font face name.
    static QString MapFace(LPCSTR face);

private:
    QFont font;
    bool created = false;
};
