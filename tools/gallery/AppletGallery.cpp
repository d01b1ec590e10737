// bc-gallery FOLDER: the applet's windows of AppletShots.cpp, rendered to FOLDER/<name>.png.

#include "applet/resources/AppletResources.h"
#include "platform/base/ResourceModule.h"
#include "tools/gallery/AppletShots.h"
#include "tools/gallery/GalleryScene.h"

int main(int argc, char** argv) {
    return RunGallery(argc, argv, "bc-gallery", AppletShots(),
                      [] { AfxSetResourceModule(&AppletResourceModule()); });
}
