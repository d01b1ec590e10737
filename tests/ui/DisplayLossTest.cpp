// A framework program whose X server goes away ends with Qt's message and status 1, not a
// crash in the teardown of windows that can no longer be reached.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace {

// Reads the child's standard output until it holds `line`.
bool WaitForLine(QProcess& process, const QByteArray& line) {
    QByteArray output;
    for (int i = 0; i < 100 && !output.split('\n').contains(line); ++i) {
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
    }
    return output.split('\n').contains(line);
}

TEST(DisplayLoss, ProgramEndsWithAMessageAndStatusOne) {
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

    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + display.trimmed());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    peer.setProcessEnvironment(environment);
    peer.start(QStringLiteral(BC_UI_PEER), {QStringLiteral("--title"), QStringLiteral("Lost")});
    ASSERT_TRUE(peer.waitForStarted(5000));
    ASSERT_TRUE(WaitForLine(peer, "ready"));

    server.kill();
    server.waitForFinished(5000);
    ASSERT_TRUE(peer.waitForFinished(10000));
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit) << "signal " << peer.exitCode();
    EXPECT_EQ(peer.exitCode(), 1);
    EXPECT_TRUE(peer.readAllStandardError().contains("X11 connection broke"));
}

}  // namespace
