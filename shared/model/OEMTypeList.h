#pragma once
// The vendor controller types found in the registry, in enumeration order. The list owns its
// records; lookups walk it from the head and the first match wins.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "shared/model/ModelSettings.h"
#include "shared/model/OEMType.h"
#include "shared/model/RegistryKey.h"

class COEMTypeList {
public:
    using Records = std::vector<std::unique_ptr<COEMType>>;

    // The applet reads each type's device key; the viewer reads "OEMProgramable" instead and
    // keeps every text to 79 characters.
    explicit COEMTypeList(Deliverable deliverable);
    COEMTypeList(const COEMTypeList&) = delete;
    COEMTypeList& operator=(const COEMTypeList&) = delete;
    ~COEMTypeList() { Clear(); }

    // Appends every readable type; does not empty the list first. FALSE, with the list
    // unchanged, when the OEM key cannot be opened.
    BOOL Load();
    void Clear();

    // By key name, exactly (letter case included).
    COEMType* Find(std::string_view keyName) const;
    // By display name ("OEMName"), exactly.
    COEMType* FindByName(std::string_view name) const;

    Records::const_iterator begin() const { return types.begin(); }
    Records::const_iterator end() const { return types.end(); }
    std::size_t GetCount() const { return types.size(); }
    bool IsEmpty() const { return types.empty(); }

private:
    bool ReadType(const std::string& keyName, OEMTypeValues& values);
    void ReadDeviceKey(const std::string& keyName, OEMTypeValues& values);

    Deliverable deliverable;
    CRegistryKey regKey;
    Records types;
};
