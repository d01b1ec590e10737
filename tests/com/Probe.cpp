// A library with one export, for the library search tests.

extern "C" __attribute__((visibility("default"))) int BcProbe() {
    return 0;
}
