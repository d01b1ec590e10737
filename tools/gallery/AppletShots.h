#pragma once
// Every window of the applet that the gallery shows, in one list: add a window by adding a
// row to the table in AppletShots.cpp.

#include <functional>
#include <string>
#include <vector>

struct GalleryShot {
    const char* file;     // below docs/gallery, without ".png"
    const char* caption;  // for the README
    // Opens the windows and calls `capture` once they show what the picture should show,
    // then closes them again.
    std::function<void(const std::function<void()>& capture)> show;
};

const std::vector<GalleryShot>& AppletShots();
