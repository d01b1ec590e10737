/*
 * Builds the list of vendor types by enumerating the OEM key and reading each subkey into a
 * record. Load passes every name to ReadType, then completes the values according to the
 * deliverable and appends the record. Enumeration has its own key object, since ReadType and
 * ReadDeviceKey open and close the shared regKey for each type.
 */
#include "shared/model/OEMTypeList.h"

#include <algorithm>

#include "shared/model/RegistryLayout.h"

namespace {
// The viewer's record keeps each text in 80 bytes.
constexpr std::size_t kViewerTextLength = 79;
// The applet's test panel class is kept in 80 bytes as well.
constexpr std::size_t kClsidLength = 79;

// The name is missing here because ReadType requires it, and TestPanelClsid because ReadDeviceKey
// reads it from another key.
constexpr OEMText kOptionalTexts[] = {
    OEMText::Callout,        OEMText::XYLabel,     OEMText::ZLabel,        OEMText::RLabel,
    OEMText::POVLabel,       OEMText::ULabel,      OEMText::VLabel,        OEMText::TestMoveDesc,
    OEMText::TestButtonDesc, OEMText::TestMoveCap, OEMText::TestButtonCap, OEMText::TestWinCap,
    OEMText::CalCap,         OEMText::CalWinCap,   OEMText::Cal1,          OEMText::Cal2,
    OEMText::Cal3,           OEMText::Cal4,        OEMText::Cal5,          OEMText::Cal6,
    OEMText::Cal7,           OEMText::Cal8,        OEMText::Cal9,          OEMText::Cal10,
    OEMText::Cal11,          OEMText::Cal12,       OEMText::Icon,          OEMText::PropSheetClsid,
};

// Returns a pointer the list still owns. It survives later appends, as the vector moves the
// unique_ptrs and not the records, but not Clear.
template <typename Predicate>
COEMType* FindFirst(const COEMTypeList::Records& types, Predicate matches) {
    const auto found =
        std::find_if(types.begin(), types.end(), [&](const auto& type) { return matches(*type); });
    return found != types.end() ? found->get() : nullptr;
}
}  // namespace

COEMTypeList::COEMTypeList(Deliverable forDeliverable) : deliverable(forDeliverable) {}

BOOL COEMTypeList::Load() {
    CRegistryKey oemKey;
    if (oemKey.Open(HKEY_LOCAL_MACHINE, layout::kOEMKey, CRegistryKey::Mode::Read) !=
        ERROR_SUCCESS) {
        return FALSE;
    }
    std::string keyName;
    for (DWORD index = 0; oemKey.EnumKey(index, keyName) == ERROR_SUCCESS; ++index) {
        OEMTypeValues values;
        // An unusable type is left out and the enumeration goes on with the next index.
        if (!ReadType(keyName, values)) {
            continue;
        }
        if (deliverable == Deliverable::Applet) {
            ReadDeviceKey(keyName, values);
        } else {
            for (std::string& text : values.texts) {
                // The minimum matters, because resize would pad a shorter text with null
                // characters: 100 characters become 79, and 10 stay 10.
                text.resize(std::min(text.size(), kViewerTextLength));
            }
        }
        types.push_back(std::make_unique<COEMType>(keyName, std::move(values)));
    }
    return TRUE;
}

bool COEMTypeList::ReadType(const std::string& keyName, OEMTypeValues& values) {
    if (regKey.Open(HKEY_LOCAL_MACHINE, layout::OEMTypePath(keyName),
                    CRegistryKey::Mode::Existing) != ERROR_SUCCESS) {
        return false;
    }
    DWORD size = sizeof values.oemData;
    // A type counts when its OEMData has exactly the record's size and its name can be read. A
    // shorter record would succeed in the query, hence the separate size check.
    const bool usable = regKey.QueryBinary("OEMData", &values.oemData, size) == ERROR_SUCCESS &&
                        size == sizeof values.oemData &&
                        regKey.QueryString(OEMTextValue(OEMText::Name),
                                           values.Text(OEMText::Name)) == ERROR_SUCCESS;
    if (usable) {
        for (OEMText text : kOptionalTexts) {
            // Results are ignored: a text that cannot be read stays empty.
            regKey.QueryString(OEMTextValue(text), values.Text(text));
        }
        if (deliverable == Deliverable::Viewer) {
            regKey.QueryDword("OEMProgramable", values.programmable);
        }
    }
    regKey.Close();
    return usable;
}

// A type without a device key stays in the list, with an empty class and programmable at 0.
void COEMTypeList::ReadDeviceKey(const std::string& keyName, OEMTypeValues& values) {
    if (regKey.Open(HKEY_LOCAL_MACHINE, layout::DevicePath(keyName),
                    CRegistryKey::Mode::Existing) != ERROR_SUCCESS) {
        return;
    }
    std::string& clsid = values.Text(OEMText::TestPanelClsid);
    regKey.QueryString(OEMTextValue(OEMText::TestPanelClsid), clsid);
    clsid.resize(std::min(clsid.size(), kClsidLength));
    regKey.QueryDword("Programable", values.programmable);
    regKey.Close();
}

void COEMTypeList::Clear() {
    types.clear();
}

COEMType* COEMTypeList::Find(std::string_view keyName) const {
    return FindFirst(types, [&](const COEMType& type) { return type.keyName == keyName; });
}

COEMType* COEMTypeList::FindByName(std::string_view name) const {
    return FindFirst(types, [&](const COEMType& type) { return type.Name() == name; });
}
