// bc-gallery FOLDER: renders every window of the gallery's list to FOLDER/<name>.png, with
// the registry and the joysticks the environment names (the gallery script sets them up).

#include <cstdio>
#include <string>

#include "applet/resources/AppletResources.h"
#include "platform/base/ResourceModule.h"
#include "platform/ui/WinApp.h"
#include "tools/gallery/AppletShots.h"
#include "tools/gallery/GalleryScene.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bc-gallery FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    CWinApp app("bc-gallery");
    int qtArgc = 1;
    if (!AfxWinInit(qtArgc, argv)) {
        std::fprintf(stderr, "bc-gallery: Qt could not start\n");
        return 1;
    }
    AfxSetResourceModule(&AppletResourceModule());
    int failed = 0;
    for (const GalleryShot& shot : AppletShots()) {
        const std::string file = folder + "/" + shot.file + ".png";
        bool written = false;
        shot.show([&] { written = CaptureScene(file); });
        std::printf("%s %s\n", written ? "wrote" : "FAILED", file.c_str());
        failed += written ? 0 : 1;
    }
    AfxWinTerm();
    return failed == 0 ? 0 : 1;
}
