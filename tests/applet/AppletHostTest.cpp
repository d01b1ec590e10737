// bc.cpl as the Control Panel host loads it: the file, its export and the protocol.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/controlpanel/CplModule.h"
#include "platform/ui/testing/UiTest.h"

namespace {
class AppletHost : public UiTest {
protected:
    // Once the applet's modal window is up, `close` ends it; returns the window's title.
    static void WhenModalIsUp(const std::function<void(QWidget&)>& close) {
        QTimer::singleShot(0, [close] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "the controller list runs modally";
            close(*modal);
        });
    }
};
}  // namespace

TEST_F(AppletHost, LoadsAndDescribesTheOneApplet) {
    std::string error;
    std::unique_ptr<CplModule> module = CplModule::Load(BC_CPL_PATH, nullptr, error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_EQ(module->Applets().size(), 1u);
    EXPECT_EQ(module->Applets()[0].name, "Brindlecraft Stickbay");
    EXPECT_EQ(module->Applets()[0].info, "Configure and test Brindlecraft game controls.");
    EXPECT_NE(module->Applets()[0].icon, nullptr);
}

TEST_F(AppletHost, EachDoubleClickRunsAFreshControllerListUntilItCloses) {
    std::string error;
    std::unique_ptr<CplModule> module = CplModule::Load(BC_CPL_PATH, nullptr, error);
    ASSERT_NE(module, nullptr) << error;

    std::string title;
    WhenModalIsUp([&](QWidget& window) {
        title = window.windowTitle().toStdString();
        auto* close = window.findChild<QPushButton*>(QStringLiteral("id:1"));
        ASSERT_NE(close, nullptr);
        close->click();
    });
    EXPECT_TRUE(module->Open(0));
    EXPECT_EQ(title, "Brindlecraft Stickbay");

    // The close box: the framework turns the close request into Cancel.
    WhenModalIsUp([](QWidget& window) { window.close(); });
    EXPECT_TRUE(module->Open(0));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
