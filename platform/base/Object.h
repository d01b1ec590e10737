#pragma once
// The framework's object core without any GUI: runtime class records (IsKindOf, creation
// by name) and the command-target base. The UI framework builds its windows on it.

#include <memory>
#include <string_view>

class CObject;

struct CRuntimeClass {
    const char* className;
    CObject* (*createObject)();  // null when the class cannot be created by name
    const CRuntimeClass* baseClass;
    CRuntimeClass* nextClass;  // registry chain, filled during static initialisation

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // Creates an object of this class; null when the class is not creatable.
    std::unique_ptr<CObject> CreateObject() const;
    // The record registered under the exact class name, or null.
    static const CRuntimeClass* FromName(std::string_view name);
};

// Registers a runtime class record for the life of its module; used by IMPLEMENT_DYNAMIC/
// IMPLEMENT_DYNCREATE. A library's records leave the chain when it unloads.
class CRuntimeClassRegistration {
public:
    explicit CRuntimeClassRegistration(CRuntimeClass* registered);
    ~CRuntimeClassRegistration();
    CRuntimeClassRegistration(const CRuntimeClassRegistration&) = delete;
    CRuntimeClassRegistration& operator=(const CRuntimeClassRegistration&) = delete;

private:
    CRuntimeClass* record;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* cls) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
};

class CCmdTarget : public CObject {
public:
    const CRuntimeClass* GetRuntimeClass() const override;
    static CRuntimeClass classCCmdTarget;
};

// A new object of the class when it is creatable and a T, owned by the caller; null (and
// nothing made) otherwise.
template <class T>
T* CreateObjectOf(const CRuntimeClass* cls) {
    std::unique_ptr<CObject> object = cls != nullptr ? cls->CreateObject() : nullptr;
    return dynamic_cast<T*>(object.get()) != nullptr ? dynamic_cast<T*>(object.release()) : nullptr;
}

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)         \
public:                              \
    static CRuntimeClass class##cls; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
    DECLARE_DYNAMIC(cls)       \
    static CObject* CreateObject();

#define BC_IMPLEMENT_RUNTIMECLASS(cls, base, create)                              \
    CRuntimeClass cls::class##cls = {#cls, create, RUNTIME_CLASS(base), nullptr}; \
    static const CRuntimeClassRegistration bcRegistration##cls(&cls::class##cls); \
    const CRuntimeClass* cls::GetRuntimeClass() const {                           \
        return RUNTIME_CLASS(cls);                                                \
    }

#define IMPLEMENT_DYNAMIC(cls, base) BC_IMPLEMENT_RUNTIMECLASS(cls, base, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)                                   \
    CObject* cls::CreateObject() {                                       \
        return new cls; /* NOLINT(bugprone-macro-parentheses): a type */ \
    }                                                                    \
    BC_IMPLEMENT_RUNTIMECLASS(cls, base, cls::CreateObject)
