/*
 * Checks CRegistryKey against real registry calls: how it opens and closes, and what its setters
 * and queries do with types and sizes. The fixture creates one key and leaves it open, so a test
 * that needs another mode closes it first. Store writes raw bytes past the class under test, which
 * lets the query tests set up values that SetString and SetBinary would not produce.
 */
#include <string>

#include "shared/model/RegistryKey.h"
#include "tests/model/ModelFixture.h"

namespace {
constexpr char kKey[] = "SOFTWARE\\Brindlecraft\\Tests";

class RegistryKeyTest : public ModelFixture {
protected:
    // The base set-up runs before the registry is touched. A failed ASSERT here makes the
    // framework skip the test body, so tests can rely on an open key.
    void SetUp() override {
        ModelFixture::SetUp();
        ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, kKey, CRegistryKey::Mode::Create), ERROR_SUCCESS);
    }
    // Stores exactly the bytes given; a terminator counts only if the caller put it into the
    // string. A failed ASSERT leaves this helper but not the calling test.
    void Store(const char* name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(
            RegSetValueExA(key.Handle(), name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                           static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS);
    }

    CRegistryKey key;
};

TEST_F(RegistryKeyTest, CreateMakesAVolatileKeyAndOpensAnExistingOne) {
    key.Close();
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, kKey, CRegistryKey::Mode::Create), ERROR_SUCCESS);
    key.Close();
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, kKey, CRegistryKey::Mode::Existing), ERROR_SUCCESS);
    key.Close();

    // The key is volatile, so it is gone after the restart and the Existing mode has nothing to
    // open.
    Reboot();
    EXPECT_NE(key.Open(HKEY_LOCAL_MACHINE, kKey, CRegistryKey::Mode::Existing), ERROR_SUCCESS);
    EXPECT_FALSE(key.IsOpen());
}

TEST_F(RegistryKeyTest, FailedOpenLeavesTheKeyClosedAndCloseIsHarmless) {
    key.Close();
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", CRegistryKey::Mode::Existing),
              ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.IsOpen());
    key.Close();
    key.Close();
    EXPECT_FALSE(key.IsOpen());
}

TEST_F(RegistryKeyTest, ReadModeRefusesWrites) {
    key.Close();
    // The open itself succeeds because SetUp has already created the key; only the write is
    // refused.
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, kKey, CRegistryKey::Mode::Read), ERROR_SUCCESS);
    EXPECT_EQ(key.SetString("Name", "text"), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryKeyTest, SetStringStoresTheTerminatorAndSetBinaryTheExactSize) {
    ASSERT_EQ(key.SetString("Empty", ""), ERROR_SUCCESS);
    ASSERT_EQ(key.SetBinary("Data", "\x01\x02\x03", 3), ERROR_SUCCESS);
    // The values come out in name order, although Empty was written first. The empty text is
    // stored as one NUL byte, while Data keeps its three bytes with nothing added.
    EXPECT_EQ(Export(kKey),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brindlecraft\\Tests]\n"
              "\"Data\"=hex:01,02,03\n\"Empty\"=\"\"\n\n");
}

struct StringCase {
    const char* label;
    DWORD type;
    std::string stored;
    LONG result;
    std::string text;  // what the caller's text holds afterwards
};

TEST_F(RegistryKeyTest, QueryStringIsBoundedAndLeavesTheTextOnFailure) {
    const std::string longest(255, 'a');
    // The limit is 256 bytes, terminator included: 255 characters and a NUL fit, 256 and a NUL do
    // not. A full 256 bytes without a NUL also fit, so the end of the text cannot depend on
    // finding one. The type is not checked, and text stops at the first NUL, so the DWORD bytes
    // 31,00,00,00 read as "1".
    const StringCase cases[] = {
        {"255 characters", REG_SZ, longest + '\0', ERROR_SUCCESS, longest},
        {"256 characters", REG_SZ, std::string(256, 'b') + '\0', ERROR_MORE_DATA, "before"},
        {"300 bytes", REG_BINARY, std::string(300, 'c'), ERROR_MORE_DATA, "before"},
        {"unterminated", REG_BINARY, "abc", ERROR_SUCCESS, "abc"},
        {"unterminated and full", REG_BINARY, std::string(256, 'd'), ERROR_SUCCESS,
         std::string(256, 'd')},
        {"embedded terminator", REG_SZ, std::string("ab\0cd", 5), ERROR_SUCCESS, "ab"},
        {"number", REG_DWORD, std::string("1\0\0\0", 4), ERROR_SUCCESS, "1"},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.label);
        Store("Value", c.type, c.stored);
        // Set anew for each case, so a failed query shows that it left the text alone.
        std::string text = "before";
        EXPECT_EQ(key.QueryString("Value", text), c.result);
        EXPECT_EQ(text, c.text);
    }
    std::string text = "before";
    EXPECT_EQ(key.QueryString("Missing", text), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text, "before");
}

struct DwordCase {
    const char* label;
    DWORD type;
    std::string stored;
    LONG result;
    DWORD value;
};

TEST_F(RegistryKeyTest, QueryDwordReadsRawBytesOfAnyTypeUpToFour) {
    // Bytes are taken in little-endian order: 'a' and 'b' are 0x61 and 0x62, so "ab" with its NUL
    // gives 0x6261, the missing fourth byte being zero. Five bytes are too many, and the 7 set
    // beforehand stays.
    const DwordCase cases[] = {
        {"dword", REG_DWORD, std::string("\x78\x56\x34\x12", 4), ERROR_SUCCESS, 0x12345678},
        {"short text", REG_SZ, std::string("ab\0", 3), ERROR_SUCCESS, 0x6261},
        {"four-byte text", REG_SZ, std::string("abc\0", 4), ERROR_SUCCESS, 0x00636261},
        {"longer text", REG_SZ, std::string("abcd\0", 5), ERROR_MORE_DATA, 7},
    };
    for (const DwordCase& c : cases) {
        SCOPED_TRACE(c.label);
        Store("Value", c.type, c.stored);
        DWORD value = 7;
        EXPECT_EQ(key.QueryDword("Value", value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(RegistryKeyTest, QueryBinaryReportsTheStoredSize) {
    Store("Value", REG_SZ, std::string("abcdef", 6));
    BYTE data[8] = {};
    // In and out: the room in the buffer before the call, the stored size after it.
    DWORD size = sizeof data;
    ASSERT_EQ(key.QueryBinary("Value", data, size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "abcdef");

    // With room for four of the six bytes the call fails but still reports 6, so a caller can
    // learn how much to provide.
    size = 4;
    EXPECT_EQ(key.QueryBinary("Value", data, size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
}

TEST_F(RegistryKeyTest, DeleteValueRemovesOnlyThatValue) {
    ASSERT_EQ(key.SetString("Keep", "1"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("Drop", "2"), ERROR_SUCCESS);
    EXPECT_EQ(key.DeleteValue("Drop"), ERROR_SUCCESS);
    EXPECT_EQ(key.DeleteValue("Drop"), ERROR_FILE_NOT_FOUND);
    std::string text;
    EXPECT_EQ(key.QueryString("Keep", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "1");
}

}  // namespace
