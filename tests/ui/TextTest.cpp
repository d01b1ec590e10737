// The system's single-byte texts and Qt's strings: Windows-1252 both ways.

#include <string>

#include <gtest/gtest.h>
#include <QString>

#include "platform/ui/Text.h"

namespace {

// Converts Windows-1252 text to QString and back and compares both directions: first a small table
// of typical characters, then a string of every non-zero byte, then characters the code page
// cannot hold.
TEST(TextTest, WindowsCharactersConvertBothWays) {
    struct Case {
        const char* bytes;
        const char16_t* shown;
    };
    const Case cases[] = {
        {"Brindlecraft\x99 Pad", u"Brindlecraft™ Pad"},
        {"\x80 49", u"€ 49"},
        {"\x93Pro\x94 \x91X\x92 \x96 \x85", u"“Pro” ‘X’ – …"},
        {"Caf\xe9 \xdf", u"Café ß"},
        {"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ToQString(c.bytes), QString::fromUtf16(c.shown));
        EXPECT_EQ(FromQString(QString::fromUtf16(c.shown)), c.bytes);
    }
}

TEST(TextTest, EveryByteRoundTripsAndUnwritableCharactersBecomeQuestionMarks) {
    std::string all;
    // Bytes that Windows-1252 leaves undefined, such as 0x81 and 0x9D, are in this range too and
    // must come back unchanged.
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(FromQString(ToQString(all)), all);
    // The emoji is two UTF-16 units, a surrogate pair, yet must give one question mark.
    EXPECT_EQ(FromQString(QString::fromUtf16(u"Ω joystick 🎮")), "? joystick ?");
}

}  // namespace
