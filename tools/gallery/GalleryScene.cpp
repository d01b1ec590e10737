/*
 * Runs the shots one after another and paints each picture from the windows that are visible at
 * that moment. Waiting is done with Qt timers, not by blocking, so a step runs inside whichever
 * modal loop is turning when its window appears. RunGallery starts the framework, calls `prepare`
 * and then lets each shot open its windows; the shot calls back into CaptureScene while they are
 * up. The result of that callback decides what is reported and the exit code.
 */
#include "tools/gallery/GalleryScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {
constexpr int kCaption = 20;
constexpr int kMargin = 12;

// Adds the painted frame to the window's screen area: a 100 by 50 window at (10, 40) becomes 102
// by 71 at (9, 20). Menus have no caption, so they keep their own size.
QRect FramedRect(const QWidget* widget) {
    const QRect inner(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return qobject_cast<const QMenu*>(widget) != nullptr ? inner
                                                         : inner.adjusted(-1, -kCaption, 1, 1);
}

// Counts the owners: a window without one gives 0, a dialog opened from it 1. The 1000 only has to
// be larger than any real chain of owners.
int Depth(const QWidget* window) {
    if (qobject_cast<const QMenu*>(window) != nullptr) {
        return 1000;
    }
    int depth = 0;
    for (const QWidget* owner = window->parentWidget(); owner != nullptr;
         owner = owner->parentWidget()) {
        ++depth;
    }
    return depth;
}

// Polls until `ready` yields true, for at most five seconds.
void Poll(const std::function<bool()>& ready) {
    auto* timer = new QTimer(qApp);
    // 1000 ticks of 5 ms. The count is shared because the connected lambda is const and Qt keeps
    // its own copy of it.
    auto left = std::make_shared<int>(1000);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, left] {
        if (ready() || --*left == 0) {
            timer->stop();
            // The timer is inside its own signal here, so it is deleted later from the event loop
            // and not at once.
            timer->deleteLater();
        }
    });
    timer->start(5);
}
}  // namespace

bool CaptureScene(const std::string& file) {
    QList<QWidget*> windows;
    QRect bounds;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            windows.push_back(widget);
            bounds = bounds.united(FramedRect(widget));
        }
    }
    if (windows.isEmpty()) {
        return false;
    }
    // Owners first, menus last: a window opened later lies above those it was opened from.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const QWidget* a, const QWidget* b) { return Depth(a) < Depth(b); });
    // The margin moves the origin too: with the leftmost frame at x = 9, the picture starts at -3
    // and the frame is drawn at 12.
    bounds.adjust(-kMargin, -kMargin, kMargin, kMargin);
    QImage image(bounds.size(), QImage::Format_RGB32);
    image.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter painter(&image);
    for (QWidget* widget : windows) {
        const QRect frame = FramedRect(widget).translated(-bounds.topLeft());
        if (qobject_cast<QMenu*>(widget) == nullptr) {
            painter.fillRect(frame, QColor(0x40, 0x40, 0x40));
            // One pixel inside the frame and 19 high, so the bar ends exactly where the window's
            // content begins.
            const QRect caption(frame.left() + 1, frame.top() + 1, frame.width() - 2, kCaption - 1);
            painter.fillRect(caption, QColor(0x00, 0x00, 0x80));
            QFont font = widget->font();
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             widget->windowTitle());
        }
        // Each window is rendered whole, even where another covers it on screen; what overlaps
        // what comes only from the sorted order.
        painter.drawPixmap(widget->mapToGlobal(QPoint(0, 0)) - bounds.topLeft(), widget->grab());
    }
    // Painting must be finished before the image is saved.
    painter.end();
    return image.save(QString::fromStdString(file), "PNG");
}

void WhenWindow(const char* title, const std::function<void(CWnd&)>& step) {
    // Copied, because the polling goes on after this call has returned.
    const std::string wanted = title;
    Poll([wanted, step] {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        const bool shown = std::ranges::any_of(widgets, [&wanted](const QWidget* widget) {
            return widget->isVisible() && widget->windowTitle().toStdString() == wanted;
        });
        // The window is looked up only once a visible widget bears the title, so the step does not
        // run on one that is still hidden.
        CWnd* window = shown ? CWnd::FindWindow(nullptr, wanted.c_str()) : nullptr;
        if (window == nullptr) {
            return false;
        }
        step(*window);
        return true;
    });
}

void WhenMenu(const std::function<void(QMenu&)>& step) {
    Poll([step] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible()) {
            return false;
        }
        step(*menu);
        return true;
    });
}

void Later(const std::function<void()>& step) {
    QTimer::singleShot(0, qApp, step);
}

int RunGallery(int argc, char** argv, const char* program, const std::vector<GalleryShot>& shots,
               const std::function<void()>& prepare) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", program);
        return 2;
    }
    const std::string folder = argv[1];
    CWinApp app(program);
    // Only the program name is passed on, so the framework does not see the folder argument.
    int qtArgc = 1;
    if (!AfxWinInit(qtArgc, argv)) {
        std::fprintf(stderr, "%s: Qt could not start\n", program);
        return 1;
    }
    prepare();
    int failed = 0;
    for (const GalleryShot& shot : shots) {
        const std::string file = folder + "/" + shot.file + ".png";
        // Stays false if the shot never calls back, for instance because its window did not appear
        // in time, and the picture then counts as failed.
        bool written = false;
        shot.show([&] { written = CaptureScene(file); });
        std::printf("%s %s: %s\n", written ? "wrote" : "FAILED", file.c_str(), shot.caption);
        failed += written ? 0 : 1;
    }
    AfxWinTerm();
    return failed == 0 ? 0 : 1;
}
