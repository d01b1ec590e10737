#pragma once
// What a gallery picture is made of: the windows on screen at one moment, each with a plain
// caption bar (the offscreen platform draws no frames), pop-up menus included, drawn where
// they are onto one image.

#include <functional>
#include <string>
#include <vector>

class CWnd;
class QMenu;

// Writes the picture of the windows now on screen to the file; false when it failed.
bool CaptureScene(const std::string& file);

// Runs `step` once the window with the title is up, or the pop-up menu is shown; `open`
// opens it (and may wait in a modal loop).
void WhenWindow(const char* title, const std::function<void(CWnd&)>& step);
void WhenMenu(const std::function<void(QMenu&)>& step);
// Runs `step` from the event loop, after what is queued now.
void Later(const std::function<void()>& step);

struct GalleryShot {
    const char* file;     // below docs/gallery, without ".png"
    const char* caption;  // for the README
    // Opens the windows and calls `capture` once they show what the picture should show,
    // then closes them again.
    std::function<void(const std::function<void()>& capture)> show;
};

// A gallery program's main: `program FOLDER` starts the framework, runs `prepare` (the
// deliverable's resources), renders every shot to FOLDER/<file>.png and reports each one.
// 0 when all were written.
int RunGallery(int argc, char** argv, const char* program, const std::vector<GalleryShot>& shots,
               const std::function<void()>& prepare);
