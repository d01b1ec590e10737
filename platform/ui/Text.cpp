/*
 * Converts between Windows-1252 bytes and UTF-16, one unit per byte. Both directions share one
 * table for 0x80 to 0x9F, which keeps them inverse to each other.
 */
#include "platform/ui/Text.h"

namespace {
// 0x80..0x9F; the rest of Windows-1252 is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Byte 0x80 reads entry 0 and gives U+20AC; 0xE9 is outside the table and stays U+00E9.
char16_t FromByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t{byte};
}

// The inverse by search: U+20AC is found at 0 and gives 0x80. U+0080 is in neither range nor
// table, so it becomes '?'.
char ToByte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == unit) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}
}  // namespace

QString ToQString(std::string_view text) {
    QString converted(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast comes first because a signed char would turn bytes from 0x80 up negative.
        converted[static_cast<qsizetype>(i)] = QChar(FromByte(static_cast<unsigned char>(text[i])));
    }
    return converted;
}

std::string FromQString(const QString& text) {
    std::string converted;
    converted.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A character outside the 16-bit plane is one '?', not two.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            converted += '?';
            continue;
        }
        // An unpaired surrogate gets here and also becomes '?'.
        converted += ToByte(unit);
    }
    return converted;
}
