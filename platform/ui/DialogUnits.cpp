/*
 * Turns a template's font and dialog units into a Qt font and pixel rectangles, with all rounding
 * done in MulDiv.
 */
#include "platform/ui/DialogUnits.h"

#include <cstdint>
#include <cstdlib>

#include <QFontMetrics>
#include <QString>

#include "platform/ui/Font.h"

namespace bcui {

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    // The product is taken in 64 bits so it cannot overflow. Half the divisor is added to the
    // magnitude: 7 * 6 / 4 gives (42 + 2) / 4 = 11, and -7 gives -11.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.averageCharWidth(), metrics.height()};
}

QRect DialogUnitsToPixels(const QRect& units, const QSize& baseUnits) {
    const int left = MulDiv(units.left(), baseUnits.width(), 4);
    const int top = MulDiv(units.top(), baseUnits.height(), 8);
    // The size is scaled by itself, not as a difference of rounded edges, so equal controls get
    // equal sizes wherever they stand.
    const int width = MulDiv(units.width(), baseUnits.width(), 4);
    const int height = MulDiv(units.height(), baseUnits.height(), 8);
    return {left, top, width, height};
}

QFont DialogFont(const char* face, int points) {
    QFont font(CFont::MapFace(face));
    font.setPointSize(points > 0 ? points : 8);
    return font;
}

}  // namespace bcui
