#pragma once
// Every window of the viewer that the gallery shows, in one list: add a window by adding a
// row to the table in ViewerShots.cpp.

#include <vector>

#include "tools/gallery/GalleryScene.h"

const std::vector<GalleryShot>& ViewerShots();
