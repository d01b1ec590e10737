/*
 * Checks which files SHGetFileInfoA gives an icon for. A test file is made in a temporary folder,
 * its path goes to the call, and a returned handle is turned back into pixels through
 * IconFromHandle before DestroyIcon releases it. Files without a readable image, and a request
 * without the icon flag, must return 0 and a null handle.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <string>

#include "platform/shell/ShellApi.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/TestFolder.h"

namespace {
class FileInfoTest : public UiTest {
protected:
    // A 16x16 image of one colour in the format; SVG is written by hand.
    std::string Image(const std::string& name, const char* format) {
        if (std::string(format) == "svg") {
            return folder.Write(name,
                                "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                                "<rect width='16' height='16' fill='#ff0000'/></svg>");
        }
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(QColor(255, 0, 0));
        std::string path = folder.File(name);
        // A failed save is only recorded, since ASSERT macros cannot be used in a function that
        // returns a value; the path is returned either way.
        EXPECT_TRUE(image.save(QString::fromStdString(path), format)) << name;
        return path;
    }

    TestFolder folder;
};

TEST_F(FileInfoTest, ImageFilesQtReadsGiveTheirIcon) {
    for (const char* format : {"png", "xpm", "ico", "svg"}) {
        const std::string path = Image(std::string("icon.") + format, format);
        SHFILEINFOA info;
        // A non-null start value, so that a call that leaves the field untouched is noticed.
        info.hIcon = reinterpret_cast<HICON>(0x1);
        EXPECT_NE(SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_ICON), 0U) << format;
        ASSERT_NE(info.hIcon, nullptr) << format;
        const QImage shown = IconFromHandle(info.hIcon).pixmap(16, 16).toImage();
        EXPECT_EQ(shown.pixelColor(8, 8), QColor(255, 0, 0)) << format;
        EXPECT_TRUE(DestroyIcon(info.hIcon)) << format;
    }
}

TEST_F(FileInfoTest, OtherFilesAndRequestsGiveNoIcon) {
    const std::string png = Image("icon.png", "png");
    const std::string text = folder.Write("notes.txt", "Just some words, no picture.\n");
    const std::string disguised = folder.Write("text.png", "Just some words, no picture.\n");
    // The signature and header of a PNG, but no image data after them.
    const std::string truncated =
        folder.Write("truncated.png", std::string("\x89PNG\r\n\x1a\n", 8));
    struct Case {
        std::string path;
        UINT flags;
    };
    // The rows differ in what stops them: plain text, text under an image extension, a cut-off
    // image, no file, and a good image with no SHGFI_ICON in the flags.
    for (const Case& c :
         {Case{text, SHGFI_ICON}, Case{disguised, SHGFI_ICON}, Case{truncated, SHGFI_ICON},
          Case{folder.File("missing.png"), SHGFI_ICON}, Case{png, 0}}) {
        SHFILEINFOA info;
        info.hIcon = reinterpret_cast<HICON>(0x1);
        EXPECT_EQ(SHGetFileInfoA(c.path.c_str(), 0, &info, sizeof info, c.flags), 0U) << c.path;
        EXPECT_EQ(info.hIcon, nullptr) << c.path;
    }
}
}  // namespace
