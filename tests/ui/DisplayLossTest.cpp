// A framework program whose X server goes away, while it waits for input or while it is
// still starting, ends with Qt's message and status 1, not a crash in the teardown of
// windows that can no longer be reached.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "platform/messages/WindowDirectory.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/TestFolder.h"

namespace {

struct LostProgram {
    const char* name;
    const char* path;
    QStringList arguments;
    const char* title;  // of its first window
};

void PrintTo(const LostProgram& program, std::ostream* out) {
    *out << program.name;
}

class DisplayLoss : public ::testing::TestWithParam<LostProgram> {};

TEST_P(DisplayLoss, ProgramEndsWithAMessageAndStatusOne) {
    const LostProgram& program = GetParam();
    TestFolder folder;  // the store and the runtime folder the programs use
    // The demo setup, so that each shows its main window rather than why it cannot.
    std::ifstream demo(DEMO_REG_PATH);
    std::stringstream text;
    text << demo.rdbuf();
    std::vector<RegFileOperation> operations;
    RegFileError error;
    ASSERT_TRUE(ParseRegFile(text.str(), operations, error)) << error.reason;
    RegCloseStore();  // this case's store, not one an earlier case opened
    ASSERT_EQ(ApplyRegFile(operations, error), ERROR_SUCCESS) << error.reason;
    RegCloseStore();
    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1: the display number comes on its standard output once it accepts clients.
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(5000));
    QByteArray display;
    while (!display.endsWith('\n') && server.waitForReadyRead(5000)) {
        display += server.readAllStandardOutput();
    }
    ASSERT_FALSE(display.trimmed().isEmpty()) << "Xvfb gave no display";

    QProcess lost;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + display.trimmed());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    lost.setProcessEnvironment(environment);
    lost.start(QString::fromUtf8(program.path), program.arguments);
    ASSERT_TRUE(lost.waitForStarted(5000));
    // Its window is listed once it is connected to the server.
    bool shown = false;
    for (int i = 0; i < 250 && !shown; ++i) {
        shown = FindWindowAcrossProcesses(nullptr, program.title) != nullptr;
        if (!shown) {
            usleep(20000);
        }
    }
    ASSERT_TRUE(shown) << "no window '" << program.title << "'";

    server.kill();
    server.waitForFinished(5000);
    ASSERT_TRUE(lost.waitForFinished(10000));
    EXPECT_EQ(lost.exitStatus(), QProcess::NormalExit) << "signal " << lost.exitCode();
    EXPECT_EQ(lost.exitCode(), 1);
    EXPECT_TRUE(lost.readAllStandardError().contains("X11 connection broke"));
}

const LostProgram LostPrograms[] = {
    {"TestPeer", BC_UI_PEER, {QStringLiteral("--title"), QStringLiteral("Lost")}, "Lost"},
    {"ControlPanel", CONTROL_PATH, {}, "Control Panel"},
    {"Viewer", PADSCOPE_PATH, {}, "Brindlecraft Game Device Viewer"},
};

INSTANTIATE_TEST_SUITE_P(Programs, DisplayLoss, ::testing::ValuesIn(LostPrograms),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
