// Our code reached from Qt by ways other than a window message: a tree's notification reflected
// to itself, a control's notification of its parent, a view's drawing, the frame's idle update
// and the last call after a window is destroyed. A handler that throws is reported once per
// throw and the program goes on; one that destroys the window whose Qt code is still running
// gets it deleted once that code is done.

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/Edit.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/testing/UiTest.h"

namespace {

// The ways into a handler. A hook passes its own value to Reach, so the test can pick out the one
// its case is about.
enum class Path {
    ReflectedSelection,  // TVN_SELCHANGED, reflected
    ReflectedKey,        // TVN_KEYDOWN from the tree's key press, reflected
    TreeToParent,
    ListToParent,
    EditToParent,
    Draw,
    IdleUpdate,
    AfterDestruction,  // PostNcDestroy
};
enum class Handler { Throws, DestroysTheWindow };

constexpr int kTree = 101;
constexpr int kList = 102;
constexpr int kEdit = 103;
constexpr int kView = 104;
constexpr int kChild = 105;
// HookFrame's message map has no entry for this command; sending it only gives the frame something
// to process before its idle update.
constexpr UINT kUnhandledCommand = 40001;

// What the handlers do when reached; set by the test.
std::function<void(Path)> reached;

// Does nothing while no test has set `reached`, that is, during SetUp and after TearDown has
// cleared it; calling an empty std::function would throw.
void Reach(Path path) {
    if (reached) {
        reached(path);
    }
}

class HookTree : public CTreeCtrl {
    // Declines, so that the parent hears the notification too.
    BOOL OnReflected(UINT /*id*/, NMHDR* header, LRESULT* /*result*/) {
        // The map below routes only two notifications here, so whatever is not a key press is a
        // selection change.
        Reach(header->code == TVN_KEYDOWN ? Path::ReflectedKey : Path::ReflectedSelection);
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HookTree, CTreeCtrl)
ON_NOTIFY_EX(TVN_SELCHANGED, reflectedNotifyId, OnReflected)
ON_NOTIFY_EX(TVN_KEYDOWN, reflectedNotifyId, OnReflected)
END_MESSAGE_MAP()

class HookFrame : public CFrameWnd {
public:
    void OnIdleUpdateCmdUI() override {
        // Comes before the base class, so a handler that throws skips the frame's own update for
        // that round.
        Reach(Path::IdleUpdate);
        CFrameWnd::OnIdleUpdateCmdUI();
    }

private:
    void OnTreeChanged(NMHDR* /*header*/, LRESULT* /*result*/) { Reach(Path::TreeToParent); }
    void OnListChanged(NMHDR* /*header*/, LRESULT* /*result*/) { Reach(Path::ListToParent); }
    void OnEditChanged() { Reach(Path::EditToParent); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HookFrame, CFrameWnd)
ON_NOTIFY(TVN_SELCHANGED, kTree, OnTreeChanged)
ON_NOTIFY(LVN_ITEMCHANGED, kList, OnListChanged)
ON_EN_CHANGE(kEdit, OnEditChanged)
END_MESSAGE_MAP()

class HookView : public CView {
public:
    void OnDraw(CDC* /*dc*/) override { Reach(Path::Draw); }
};

// Does not delete itself when its window is gone, so Trigger can keep it on the stack.
class HookChild : public CWnd {
public:
    void PostNcDestroy() override { Reach(Path::AfterDestruction); }
};

struct BarrierCase {
    const char* name;
    Path path;
    Handler handler;
};

void PrintTo(const BarrierCase& row, std::ostream* out) {
    *out << row.name;
}

// Continues behind each match, so matches do not overlap: "aa" occurs twice in "aaaa". `part` must
// not be empty, as the search would then find the same place for ever.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

class CallbackBarrierTest : public UiTest, public ::testing::WithParamInterface<BarrierCase> {
protected:
    // `reached` is still empty here, so notifications caused by building the windows are not
    // counted as calls of the test.
    void SetUp() override {
        UiTest::SetUp();
        frame = new HookFrame;
        ASSERT_TRUE(frame->CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    RECT{0, 0, 400, 300}, nullptr, 0));
        // Kept apart from the pointer, which dangles once the frame has deleted itself. TearDown
        // uses the handle to ask whether the frame still exists.
        frameHandle = frame->m_hWnd;
        view = new HookView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100},
                                 frame, kView, nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, RECT{100, 0, 200, 100}, frame, kTree));
        // Two items here and in the list, so that successive rounds can select a different one.
        items[0] = tree.InsertItem("one");
        items[1] = tree.InsertItem("two");
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL,
                                RECT{200, 0, 300, 100}, frame, kList));
        list.InsertItem(0, "one");
        list.InsertItem(1, "two");
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 100, 100, 120}, frame, kEdit));
        ProcessEvents();  // what creation scheduled: paints, the first idle update
    }
    void TearDown() override {
        // Has to come first: destroying the windows reaches the hooks again, and the function
        // refers to local variables of a test body that has already ended.
        reached = nullptr;
        // Finishes deletions still pending, so that a frame the test destroyed is gone before it
        // is looked up below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (CWnd* left = CWnd::FromHandlePermanent(frameHandle)) {
            left->DestroyWindow();
        }
        UiTest::TearDown();
    }

    // The window that a destroying handler destroys. For a notification to the parent it is the
    // control that sent it, not the parent. The default serves the three paths that start at the
    // tree; AfterDestruction would land there too, but has no destroying case.
    CWnd& Subject(Path path) {
        switch (path) {
            case Path::ListToParent:
                return list;
            case Path::EditToParent:
                return edit;
            case Path::Draw:
                return *view;
            case Path::IdleUpdate:
                return *frame;
            default:
                return tree;
        }
    }

    // Takes the path once; `round` varies what changes so that each round notifies.
    void Trigger(Path path, int round) {
        switch (path) {
            case Path::ReflectedSelection:
            case Path::TreeToParent:
                // Round 0 selects "one" and round 1 "two"; selecting the same item again would
                // change nothing and so notify nobody.
                tree.SelectItem(items[round % 2]);
                break;
            case Path::ReflectedKey: {
                // Sent straight to the tree's widget, so it does not matter which window has the
                // focus.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(tree.GetWidget(), &press);
                break;
            }
            case Path::ListToParent:
                list.SetItemState(round % 2, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
                break;
            case Path::EditToParent:
                // Changes the text through Qt, as typing would. The texts differ between rounds
                // because QLineEdit signals only a real change.
                qobject_cast<QLineEdit*>(edit.GetWidget())->setText(round % 2 == 0 ? "a" : "b");
                break;
            case Path::Draw:
                // Paints before it returns, so the drawing handler runs inside this call; update()
                // would only schedule it.
                view->GetWidget()->repaint();
                break;
            case Path::IdleUpdate:
                frame->SendMessage(WM_COMMAND, MAKEWPARAM(kUnhandledCommand, 0), 0);
                QCoreApplication::processEvents();
                break;
            case Path::AfterDestruction: {
                // A new child in each round, as the path is taken by the end of a window.
                HookChild child;
                ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10},
                                         frame, kChild));
                child.DestroyWindow();
                break;
            }
        }
    }

    HookFrame* frame = nullptr;  // frames and views delete themselves with their windows
    HWND frameHandle = nullptr;
    HookView* view = nullptr;
    // The controls are members and outlive their windows, so Subject can still return them after a
    // handler has destroyed the window.
    HookTree tree;
    HTREEITEM items[2] = {};
    CListCtrl list;
    CEdit edit;
};

// Installs a handler that throws or destroys, takes the case's path, then checks what was reported
// and what is left. Throwing cases must leave one report per throw and a living frame; destroying
// cases must leave no report and a window that goes away only after its Qt code has ended.
TEST_P(CallbackBarrierTest, HandlerReachedFromQtIsContained) {
    const BarrierCase& row = GetParam();
    // Holds the case's name, for example "fault in DrawThrows", so that its reports can be counted
    // in stderr and in the message boxes.
    const std::string fault = std::string("fault in ") + row.name;
    int calls = 0;
    HWND destroyed = nullptr;
    bool presentAfterDestroy = false;
    reached = [&](Path path) {
        // One action can take several paths: selecting a tree item reaches the tree's own handler
        // and then the parent's. Only the path of the case may act.
        if (path != row.path) {
            return;
        }
        ++calls;
        if (row.handler == Handler::Throws) {
            throw std::runtime_error(fault);
        }
        // Destroying can reach the same handler again, so only the first call destroys; later ones
        // are just counted.
        if (destroyed == nullptr) {
            destroyed = Subject(path).m_hWnd;
            EXPECT_TRUE(Subject(path).DestroyWindow());
            // Asked while still inside the handler, with the Qt code that called it yet to return.
            // The window must still be there at this point.
            presentAfterDestroy = ::IsWindow(destroyed) != FALSE;
        }
    };

    ::testing::internal::CaptureStderr();
    // Throwing handlers twice: after the first fault the same path still reaches them.
    const int rounds = row.handler == Handler::Throws ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        const int before = calls;
        // The exception has to be caught before it gets back to the caller of Qt.
        EXPECT_NO_THROW(Trigger(row.path, round)) << "round " << round;
        ProcessEvents();
        // Asks for at least one call and not exactly one, as a path may be reached more than once
        // in a round, by repeated painting for instance.
        EXPECT_GT(calls, before) << "round " << round << " reached no handler";
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();

    if (row.handler == Handler::Throws) {
        // Compared with the calls and not with the rounds, so an additional call needs its own
        // report.
        EXPECT_EQ(Occurrences(errors, fault), static_cast<std::size_t>(calls)) << errors;
        std::size_t boxes = 0;
        for (const RecordedMessageBox& box : MessageBoxes()) {
            boxes += box.text.find(fault) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(boxes, static_cast<std::size_t>(calls));
        // Boxes holding the fault are already as many as the calls; an equal total rules out boxes
        // about anything else.
        EXPECT_EQ(MessageBoxes().size(), boxes) << "no other fault";
        EXPECT_TRUE(::IsWindow(frameHandle));
        return;
    }
    EXPECT_EQ(errors.find("unexpected error"), std::string::npos) << errors;
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_TRUE(presentAfterDestroy) << "deleted while its own Qt code was still running";
    // Carries out the deletions that were put off; only then must the handle stop naming a window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(::IsWindow(destroyed));
}

// Seven paths appear with both handlers. AfterDestruction only throws, since its window is already
// destroyed when the handler runs.
INSTANTIATE_TEST_SUITE_P(
    Paths, CallbackBarrierTest,
    ::testing::Values(
        BarrierCase{"ReflectedSelectionThrows", Path::ReflectedSelection, Handler::Throws},
        BarrierCase{"ReflectedSelectionDestroys", Path::ReflectedSelection,
                    Handler::DestroysTheWindow},
        BarrierCase{"ReflectedKeyThrows", Path::ReflectedKey, Handler::Throws},
        BarrierCase{"ReflectedKeyDestroys", Path::ReflectedKey, Handler::DestroysTheWindow},
        BarrierCase{"TreeToParentThrows", Path::TreeToParent, Handler::Throws},
        BarrierCase{"TreeToParentDestroysTheTree", Path::TreeToParent, Handler::DestroysTheWindow},
        BarrierCase{"ListToParentThrows", Path::ListToParent, Handler::Throws},
        BarrierCase{"ListToParentDestroysTheList", Path::ListToParent, Handler::DestroysTheWindow},
        BarrierCase{"EditToParentThrows", Path::EditToParent, Handler::Throws},
        BarrierCase{"EditToParentDestroysTheEdit", Path::EditToParent, Handler::DestroysTheWindow},
        BarrierCase{"DrawThrows", Path::Draw, Handler::Throws},
        BarrierCase{"DrawDestroysTheView", Path::Draw, Handler::DestroysTheWindow},
        BarrierCase{"IdleUpdateThrows", Path::IdleUpdate, Handler::Throws},
        BarrierCase{"IdleUpdateDestroysTheFrame", Path::IdleUpdate, Handler::DestroysTheWindow},
        BarrierCase{"AfterDestructionThrows", Path::AfterDestruction, Handler::Throws}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
