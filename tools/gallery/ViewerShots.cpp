/*
 * Supplies the gallery with the viewer's shots: a table whose rows pair a file name and a
 * description with a function that sets up one scene. The scenes go through WithViewer, which
 * creates the frame, finds the device tree in the left pane, lets the scene select or expand an
 * entry, captures, and closes the documents again. Entry and Record find tree items by position,
 * so the scenes rely on the order of the entries. The About box alone captures from inside its own
 * scene.
 */
#include "tools/gallery/ViewerShots.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "viewer/JoyTreeView.h"
#include "viewer/MainFrame.h"
#include "viewer/PadscopeApp.h"

namespace {
using Capture = std::function<void()>;

void Settle() {
    // Handling one event can post another, such as a repaint after a layout, so a single pass
    // could capture a half-drawn window.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Lets the live views poll a few times on the real clock.
void Run(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    // The 10 caps a single pass when events keep coming; with none pending the call returns at
    // once and the loop goes round until the time is up.
    while (waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The viewer's frame up, arranged by `arrange` (the tree's joystick entries at hand), then
// captured and closed.
void WithViewer(const std::function<void(CJoyTreeView&, CTreeCtrl&)>& arrange,
                const Capture& capture) {
    // Without a frame the capture never runs, so the shot is not written.
    if (!theApp.LoadAndCreateFrame()) {
        return;
    }
    Settle();
    auto* frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    CWnd* pane = frame != nullptr ? frame->splitter.GetPane(0, 0) : nullptr;
    auto* tree = pane != nullptr
                     ? dynamic_cast<CJoyTreeView*>(CWnd::FromHandlePermanent(pane->m_hWnd))
                     : nullptr;
    // A missing tree skips the capture too, but the documents are still closed below.
    if (tree != nullptr) {
        arrange(*tree, tree->GetTreeCtrl());
        Settle();
        capture();
    }
    // Settling after the close lets the old frame's events run out before the next shot creates
    // its own.
    theApp.CloseAllDocuments();
    Settle();
}

// The joystick entry of the index.
HTREEITEM Entry(CJoyTreeView& view, int joystick) {
    CTreeCtrl& tree = view.GetTreeCtrl();
    HTREEITEM entry = tree.GetChildItem(view.devicesItem.Item());
    // Joystick 0 is the first child, joystick 2 two siblings on; the result is null when the tree
    // has fewer.
    for (int i = 0; i < joystick && entry != nullptr; ++i) {
        entry = tree.GetNextSiblingItem(entry);
    }
    return entry;
}

// The record entry (0 caps, 1 position, 2 configuration) of a joystick, its entry expanded.
HTREEITEM Record(CJoyTreeView& view, int joystick, int record) {
    CTreeCtrl& tree = view.GetTreeCtrl();
    HTREEITEM entry = Entry(view, joystick);
    tree.Expand(entry, TVE_EXPAND);
    HTREEITEM child = tree.GetChildItem(entry);
    for (int i = 0; i < record && child != nullptr; ++i) {
        child = tree.GetNextSiblingItem(child);
    }
    return child;
}

void TitlePanel(const Capture& capture) {
    WithViewer([](CJoyTreeView& view, CTreeCtrl& tree) { tree.Expand(Entry(view, 0), TVE_EXPAND); },
               capture);
}

void Devices(const Capture& capture) {
    WithViewer(
        [](CJoyTreeView& view, CTreeCtrl& tree) { tree.SelectItem(view.devicesItem.Item()); },
        capture);
}

void Capabilities(const Capture& capture) {
    WithViewer([](CJoyTreeView& view, CTreeCtrl& tree) { tree.SelectItem(Record(view, 0, 0)); },
               capture);
}

void Position(const Capture& capture) {
    WithViewer(
        [](CJoyTreeView& view, CTreeCtrl& tree) {
            tree.SelectItem(Record(view, 0, 1));
            // The wait must follow the selection, since the view has to be showing before it can
            // poll.
            Run(350);
        },
        capture);
}

void TestPanel(const Capture& capture) {
    WithViewer(
        [](CJoyTreeView& view, CTreeCtrl& tree) {
            // Selects the joystick's own entry, not one of its records, to get the test panel.
            tree.SelectItem(Entry(view, 0));
            Run(300);
        },
        capture);
}

void Configuration(const Capture& capture) {
    WithViewer([](CJoyTreeView& view, CTreeCtrl& tree) { tree.SelectItem(Record(view, 0, 2)); },
               capture);
}

void AboutBox(const Capture& capture) {
    WithViewer(
        [&](CJoyTreeView&, CTreeCtrl&) {
            // Set up before OnAppAbout, because the box appears only during that call. The shot is
            // taken while it is open, then OK is sent to close it; the capture handed to
            // WithViewer is therefore empty, or it would photograph the frame afterwards.
            WhenWindow("About Game Device Viewer", [&](CWnd& about) {
                capture();
                about.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
            theApp.OnAppAbout();
        },
        [] {});
}
}  // namespace

const std::vector<GalleryShot>& ViewerShots() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<GalleryShot> shots = {
        {"viewer", "The viewer: the device tree expanded beside the title panel", TitlePanel},
        {"viewer-devices", "\"Devices\": the status of all sixteen joysticks", Devices},
        {"viewer-capabilities", "The demo flight stick's joyGetDevCaps() entry", Capabilities},
        {"viewer-position", "The demo flight stick's live joyGetPosEx() entry with the flags bar",
         Position},
        {"viewer-test", "The demo flight stick's test panel", TestPanel},
        {"viewer-configuration", "A joystick's JOYREGHWCONFIG entry with the configuration bar",
         Configuration},
        {"viewer-about", "The viewer's About box", AboutBox},
    };
    return shots;
}
