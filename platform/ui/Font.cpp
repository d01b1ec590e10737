/*
 * Turns the platform's font parameters into a QFont, which is built in a local and then stored
 * with the `created` flag. Rotation, character set, precision, quality and pitch are ignored. Both
 * create methods replace whatever font was held before and return TRUE.
 */
#include "platform/ui/Font.h"

#include <strings.h>
#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>

#include "platform/ui/Text.h"

QString CFont::MapFace(LPCSTR face) {
    if (face == nullptr || *face == '\0' || strcasecmp(face, "MS Sans Serif") == 0 ||
        strcasecmp(face, "MS Shell Dlg") == 0) {
        return QStringLiteral("DejaVu Sans");
    }
    return ToQString(face);
}

BOOL CFont::CreateFont(int height, int width, int /*escapement*/, int /*orientation*/, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE /*charSet*/,
                       BYTE /*outPrecision*/, BYTE /*clipPrecision*/, BYTE /*quality*/,
                       BYTE /*pitchAndFamily*/, LPCSTR face) {
    QFont made(MapFace(face));
    // Zero or less means normal weight; 950 is cut to 900.
    made.setWeight(
        static_cast<QFont::Weight>(std::clamp(weight > 0 ? weight : FW_NORMAL, 100, 900)));
    made.setItalic(italic != 0);
    made.setUnderline(underline != 0);
    made.setStrikeOut(strikeOut != 0);
    if (height < 0) {
        // A negative height is the character size itself, so -13 gives 13 pixels.
        made.setPixelSize(-height);
    } else if (height > 0) {
        // A positive height is the cell height: the largest size whose line fits in it.
        int size = height;
        made.setPixelSize(size);
        while (size > 1 && QFontMetrics(made).height() > height) {
            made.setPixelSize(--size);
        }
    } else {
        made.setPointSize(8);
    }
    if (width > 0) {
        const int natural = QFontMetrics(made).averageCharWidth();
        if (natural > 0) {
            // Stretch is a percentage of the natural width: 6 wanted over 8 natural gives 75.
            made.setStretch(std::clamp(100 * width / natural, 50, 200));
        }
    }
    font = made;
    created = true;
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCSTR face) {
    QFont made(MapFace(face));
    // Tenths of a point: 85 gives 8.5.
    made.setPointSizeF(pointSizeTenths / 10.0);
    font = made;
    created = true;
    return TRUE;
}

BOOL CFont::DeleteObject() {
    const BOOL was = created;
    font = QFont();
    created = false;
    return was;
}
