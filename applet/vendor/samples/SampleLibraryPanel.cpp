// A vendor test-panel library, as a starting point: GLBTESTPANEL.DLL (built as
// glbtestpanel.so) with its LaunchTestPanel export. Install the "BC Vortexline" type with
// sample-library-panel.reg; Test on it then opens this panel.

#include <QMessageBox>
#include <QString>

#include "applet/vendor/VendorTestPanel.h"

// The entry point's signature is fixed.
// NOLINTBEGIN(readability-non-const-parameter)
extern "C" __attribute__((visibility("default"))) DWORD LaunchTestPanel(DWORD joystickNumber,
                                                                        LPSTR vendorName,
                                                                        DWORD /*reserved1*/,
                                                                        DWORD /*reserved2*/) {
    // NOLINTEND(readability-non-const-parameter)
    // A real panel shows the controller live; this one says what it was given.
    QMessageBox::information(nullptr, QStringLiteral("BC Vortexline test panel"),
                             QStringLiteral("Joystick %1, controller type \"%2\".")
                                 .arg(joystickNumber)
                                 .arg(QString::fromLatin1(vendorName)));
    return 0;
}
