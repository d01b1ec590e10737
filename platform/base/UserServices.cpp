#include "platform/base/UserServices.h"

#include <atomic>
#include <cstdio>

namespace {
class ConsoleUserServices final : public UserServices {
public:
    int MessageBox(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT /*type*/) override {
        std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "Error",
                     text != nullptr ? text : "");
        // Nobody can be asked here, so the answer is IDOK whatever buttons the type names.
        return IDOK;
    }
    void PostQuitMessage(int /*exitCode*/) override {}
};

ConsoleUserServices consoleServices;
std::atomic<UserServices*> installed{nullptr};

UserServices& Current() {
    UserServices* services = installed.load();
    return services != nullptr ? *services : consoleServices;
}
}  // namespace

UserServices* SetUserServices(UserServices* services) {
    return installed.exchange(services);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return Current().MessageBox(owner, text, caption, type);
}

void PostQuitMessage(int exitCode) {
    Current().PostQuitMessage(exitCode);
}
