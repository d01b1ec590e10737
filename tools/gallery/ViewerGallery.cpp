// padscope-gallery FOLDER: the viewer's windows of ViewerShots.cpp, rendered to
// FOLDER/<name>.png.

#include "platform/base/ResourceModule.h"
#include "tools/gallery/GalleryScene.h"
#include "tools/gallery/ViewerShots.h"
#include "viewer/resources/ViewerResources.h"

int main(int argc, char** argv) {
    return RunGallery(argc, argv, "padscope-gallery", ViewerShots(),
                      [] { AfxSetResourceModule(&ViewerResourceModule()); });
}
