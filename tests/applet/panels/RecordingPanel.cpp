// A vendor test panel of both kinds for the Test command's tests: it appends each call's
// joystick number and vendor name to the file named by BC_PANEL_RECORD and fills the whole
// 256-byte buffer with 'R', leaving no terminator.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "applet/vendor/VendorTestPanel.h"

namespace {
// {1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F9}
constexpr CLSID recordingClass = {
    0x1F2E3D4C, 0x5B6A, 0x4978, {0x86, 0x95, 0xA4, 0xB3, 0xC2, 0xD1, 0xE0, 0xF9}};

// The name is written out before the memset destroys it, so it must arrive terminated. The buffer
// must have vendorNameSize bytes, all of which are overwritten even when no record path is set.
void Record(const char* kind, DWORD joystickNumber, LPSTR vendorName) {
    if (const char* path = std::getenv("BC_PANEL_RECORD")) {
        if (FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s %u %s\n", kind, joystickNumber, vendorName);
            std::fclose(file);
        }
    }
    std::memset(vendorName, 'R', vendorNameSize);
}

class Panel final : public IVendorTestPanel {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // The class identifier doubles as the interface identifier, so a caller asks for the
        // panel's interface with the same GUID it used to find the class.
        if (!IsEqualGUID(iid, recordingClass) && !IsEqualGUID(iid, IID_IUnknown)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IVendorTestPanel*>(this);
        // The pointer handed out carries its own reference, which the caller gives back with
        // Release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied to a local because `references` no longer exists after `delete
        // this`.
        const ULONG left = --references;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE Launch(DWORD joystickNumber, LPSTR vendorName, DWORD /*reserved1*/,
                                     DWORD /*reserved2*/) override {
        Record("com", joystickNumber, vendorName);
        return S_OK;
    }

private:
    // Private, so a Panel can only be destroyed through Release.
    ~Panel() = default;
    // Starts at 1 for the code that creates the object; CreateInstance gives that reference up.
    ULONG references = 1;
};

// A single static object that lives as long as the library. Its count is therefore a constant 1,
// and Release deletes nothing.
class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID /*iid*/, void** object) override {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* /*outer*/, REFIID iid,
                                             void** object) override {
        // The new panel has count 1, a successful QueryInterface makes it 2, and Release leaves 1
        // for the caller. If the interface is refused, the same Release takes 1 to 0 and deletes
        // the panel, so neither path leaks.
        auto* panel = new Panel;
        const HRESULT result = panel->QueryInterface(iid, object);
        panel->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL /*lock*/) override { return S_OK; }
};
Factory factory;
}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid,
                                                                            REFIID iid,
                                                                            void** object) {
    // Refusing other classes is what makes unservedClass fail after its library has loaded.
    if (!IsEqualGUID(clsid, recordingClass)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return factory.QueryInterface(iid, object);
}

// The entry for the library route. It shares Record with Launch, so the two routes differ only in
// the first word of the recorded line.
extern "C" __attribute__((visibility("default"))) DWORD LaunchTestPanel(DWORD joystickNumber,
                                                                        LPSTR vendorName,
                                                                        DWORD /*reserved1*/,
                                                                        DWORD /*reserved2*/) {
    Record("library", joystickNumber, vendorName);
    return 0;
}
