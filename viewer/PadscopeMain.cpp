// padscope: the framework runs the application object theApp.

#include "platform/ui/WinApp.h"

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
