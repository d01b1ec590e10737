// A loadable library that is no Control Panel file: it exports no CPlApplet.

extern "C" __attribute__((visibility("default"))) int NotAnApplet() {
    return 1;
}
