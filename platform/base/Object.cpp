/*
 * Links the runtime class records into one chain and answers type and name queries. Registration
 * objects add their record on construction and unlink it on destruction; kind checks follow the
 * baseClass links, lookups by name the nextClass links.
 */
#include "platform/base/Object.h"

namespace {
// A function-local static exists at first use, whichever source file's registrations run first.
CRuntimeClass*& FirstClass() {
    static CRuntimeClass* first = nullptr;
    return first;
}
}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr, nullptr};
CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", nullptr, &CObject::classCObject,
                                             nullptr};

static const CRuntimeClassRegistration bcRegistrationCObject(&CObject::classCObject);
static const CRuntimeClassRegistration bcRegistrationCCmdTarget(&CCmdTarget::classCCmdTarget);

CRuntimeClassRegistration::CRuntimeClassRegistration(CRuntimeClass* registered)
    : record(registered) {
    record->nextClass = FirstClass();
    FirstClass() = record;
}

CRuntimeClassRegistration::~CRuntimeClassRegistration() {
    // The walk holds the address of each link, so the head needs no special case: in C, B, A,
    // removing B points C's link at A.
    for (CRuntimeClass** link = &FirstClass(); *link != nullptr; link = &(*link)->nextClass) {
        if (*link == record) {
            *link = record->nextClass;
            record->nextClass = nullptr;
            return;
        }
    }
}

// A class counts as derived from itself; a null base gives false.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* cls = this; cls != nullptr; cls = cls->baseClass) {
        if (cls == base) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
    if (createObject == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<CObject>(createObject());
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
    // New records go to the front, so of two equal names the later registered one is found.
    for (const CRuntimeClass* cls = FirstClass(); cls != nullptr; cls = cls->nextClass) {
        if (name == cls->className) {
            return cls;
        }
    }
    return nullptr;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const {
    return &classCCmdTarget;
}
