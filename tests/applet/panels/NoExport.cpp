// A test-panel library that loads but lacks LaunchTestPanel.

extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 0;
}
