#pragma once
// The COM calls the system makes: class identifiers from their registry form, per-thread
// initialisation, and creation of in-process objects.
//
// In-process servers: a class {X} is served by the shared object named by the default value
// of HKEY_CLASSES_ROOT\CLSID\{X}\InprocServer32 (found as LoadLibraryA finds libraries). The
// object exports DllGetClassObject (extern "C"), which hands out an IClassFactory for the
// classes it serves. Interfaces are C++ classes of pure virtual functions whose first three
// are IUnknown's, so their virtual tables have the platform's slot order.

#include "platform/com/Guid.h"

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0);
inline constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9);
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3);

constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}
constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

#define STDMETHODCALLTYPE

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {00000001-0000-0000-C000-000000000046}
inline constexpr IID IID_IClassFactory = {1, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid,
                                                     void** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The class-object entry of an in-process server.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hexadecimal digits in either case. NOERROR, or
// CO_E_CLASSSTRING for any other text; REGDB_E_CLASSNOTREG when the class is not registered
// under HKEY_CLASSES_ROOT\CLSID (the identifier is filled in all the same).
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
// Per thread: S_OK the first time, S_FALSE while already initialised; each needs a
// CoUninitialize. The libraries of objects created on the thread are unloaded by the last.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
// CO_E_NOTINITIALIZED on a thread without CoInitialize; REGDB_E_CLASSNOTREG,
// CO_E_DLLNOTFOUND, CO_E_ERRORINDLL (no DllGetClassObject) or the server's own failure.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         LPVOID* object);

// The ANSI text (Latin-1) as 16-bit characters, terminated, at most `capacity` of them
// including the terminator; the count written, 0 when it does not fit.
int MultiByteToWideChar(LPCSTR text, LPOLESTR wide, int capacity);
