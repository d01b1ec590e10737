// A vendor's COM test panel, as a starting point: an in-process server for one class whose
// object answers IVendorTestPanel under the class's own identifier. Install it with
// sample-com-panel.reg; Test on "Brindlecraft Sample Pad" then opens this panel.

#include <atomic>
#include <cstdio>

#include <QMessageBox>
#include <QString>

#include "applet/vendor/VendorTestPanel.h"

namespace {
// {5D0C8E21-7B3A-4F6E-9A14-3C2B8D7E6F01}, the value of "TestPanelCLSID".
constexpr CLSID sampleClass = {
    0x5D0C8E21, 0x7B3A, 0x4F6E, {0x9A, 0x14, 0x3C, 0x2B, 0x8D, 0x7E, 0x6F, 0x01}};

class SamplePanel final : public IVendorTestPanel {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, sampleClass)) {
            *object = static_cast<IVendorTestPanel*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE Launch(DWORD joystickNumber, LPSTR vendorName, DWORD /*reserved1*/,
                                     DWORD /*reserved2*/) override {
        // A real panel shows the controller live; this one says what it was given.
        QMessageBox::information(nullptr, QStringLiteral("Sample vendor test panel"),
                                 QStringLiteral("Joystick %1, controller type \"%2\".")
                                     .arg(joystickNumber)
                                     .arg(QString::fromLatin1(vendorName)));
        return S_OK;
    }

private:
    ~SamplePanel() = default;
    std::atomic<ULONG> references{1};
};

class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is static: counting changes nothing.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        auto* panel = new SamplePanel;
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
    if (!IsEqualGUID(clsid, sampleClass)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return factory.QueryInterface(iid, object);
}
