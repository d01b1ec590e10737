#pragma once
// One vendor (OEM) controller type as its vendor describes it in the registry.

#include <array>
#include <cstddef>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/joystick/JoystickRecords.h"

// The type's texts, each named after the registry value it comes from. TestPanelClsid comes
// from the product's device key, the others from the type key.
enum class OEMText {
    Name,
    Callout,
    XYLabel,
    ZLabel,
    RLabel,
    POVLabel,
    ULabel,
    VLabel,
    TestMoveDesc,
    TestButtonDesc,
    TestMoveCap,
    TestButtonCap,
    TestWinCap,
    CalCap,
    CalWinCap,
    Cal1,
    Cal2,
    Cal3,
    Cal4,
    Cal5,
    Cal6,
    Cal7,
    Cal8,
    Cal9,
    Cal10,
    Cal11,
    Cal12,
    Icon,
    PropSheetClsid,
    TestPanelClsid,
};
inline constexpr std::size_t kOEMTextCount = static_cast<std::size_t>(OEMText::TestPanelClsid) + 1;

// The registry value a text is read from ("OEMName", "OEMCal1", "TestPanelCLSID", ...).
const char* OEMTextValue(OEMText text);

// What COEMTypeList::Load reads for one type; missing values stay empty or 0.
struct OEMTypeValues {
    JOYREGHWSETTINGS oemData{};
    DWORD programmable = 0;
    std::array<std::string, kOEMTextCount> texts;

    std::string& Text(OEMText text) { return texts[static_cast<std::size_t>(text)]; }
};

class COEMType : public CObject {
public:
    COEMType(std::string typeKeyName, OEMTypeValues typeValues);

    const std::string& Text(OEMText text) const {
        return values.texts[static_cast<std::size_t>(text)];
    }
    // The display name ("OEMName").
    const std::string& Name() const { return Text(OEMText::Name); }
    // Step 1..12 of the calibration texts ("OEMCal1".."OEMCal12"); empty for other steps.
    const std::string& CalText(int step) const;
    const JOYREGHWSETTINGS& OEMData() const { return values.oemData; }
    DWORD Programmable() const { return values.programmable; }

    // Set by the list that shows the type; 0 until then.
    int imageIndex = 0;
    // The type key's name: the type's identity everywhere.
    const std::string keyName;

private:
    OEMTypeValues values;
};
