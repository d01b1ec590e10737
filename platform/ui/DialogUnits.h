#pragma once
// Dialog units to pixels, as the platform computes them: the base units are the font's
// average character width (its metrics' own, the platform's tmAveCharWidth) and its height;
// x pixels = x * baseX / 4 and y pixels = y * baseY / 8, each rounded (MulDiv). For 8-point
// DejaVu Sans that is 6 x 13, the original dialog font's units. (The width of "A".."Z"
// "a".."z" divided by 52 would give 7: DejaVu's capitals are wide.)

#include <QFont>
#include <QRect>
#include <QSize>

namespace bcui {

QSize DialogBaseUnits(const QFont& font);
QRect DialogUnitsToPixels(const QRect& units, const QSize& baseUnits);
// The platform's MulDiv for non-negative and negative values: a * b / c rounded half away
// from zero.
int MulDiv(int a, int b, int c);
// The font of a template ("MS Sans Serif" 8 maps to DejaVu Sans 8).
QFont DialogFont(const char* face, int points);

}  // namespace bcui
