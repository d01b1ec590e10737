// Icons of resource modules: one shared handle per icon, bound to what the module holds.

#include <QColor>
#include <QDir>
#include <QImage>

#include <string>

#include "platform/ui/ResourceImages.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/TestFolder.h"

namespace {
class ResourceImagesTest : public UiTest {
protected:
    // A module's images in a folder of its own, as "<folder>/icon/1".
    std::string ModuleFolder(const std::string& name, const QColor& color) {
        std::string root = folder.File(name);
        QDir().mkpath(QString::fromStdString(root + "/icon"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(QString::fromStdString(root + "/icon/1"), "PNG"));
        return root;
    }

    static std::string Centre(HICON icon) {
        return IconFromHandle(icon).pixmap(16, 16).toImage().pixelColor(8, 8).name().toStdString();
    }

    TestFolder folder;
};

// A library unloaded and another loaded in its place may leave a module record at the same
// address; its icons are the new module's, not the old one's.
TEST_F(ResourceImagesTest, IconIsSharedPerModuleContentNotPerAddress) {
    const std::string red = ModuleFolder("red", Qt::red);
    const std::string blue = ModuleFolder("blue", Qt::blue);
    ResourceModule module = {"first.cpl", nullptr, 0, nullptr, 0, nullptr, 0, red.c_str()};
    const HICON first = LoadIconA(&module, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadIconA(&module, 1), first) << "one shared handle";
    EXPECT_EQ(Centre(first), "#ff0000");

    module = {"second.cpl", nullptr, 0, nullptr, 0, nullptr, 0, blue.c_str()};
    const HICON second = LoadIconA(&module, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Centre(second), "#0000ff");
    EXPECT_EQ(Centre(first), "#ff0000") << "handles already given out stay valid";
    EXPECT_EQ(LoadIconA(&module, 2), nullptr);
}
}  // namespace
