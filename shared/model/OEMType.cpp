/*
 * Gives a vendor type's texts their registry value names and maps calibration steps to texts.
 */
#include "shared/model/OEMType.h"

#include <utility>

namespace {
// Indexed by OEMText, so the order must match the enum; a new text needs its entry at the same
// place in both.
constexpr std::array<const char*, kOEMTextCount> kTextValues = {
    "OEMName",        "OEMCallout",       "OEMXYLabel",    "OEMZLabel",         "OEMRLabel",
    "OEMPOVLabel",    "OEMULabel",        "OEMVLabel",     "OEMTestMoveDesc",   "OEMTestButtonDesc",
    "OEMTestMoveCap", "OEMTestButtonCap", "OEMTestWinCap", "OEMCalCap",         "OEMCalWinCap",
    "OEMCal1",        "OEMCal2",          "OEMCal3",       "OEMCal4",           "OEMCal5",
    "OEMCal6",        "OEMCal7",          "OEMCal8",       "OEMCal9",           "OEMCal10",
    "OEMCal11",       "OEMCal12",         "OEMIcon",       "OEMPropSheetCLSID", "TestPanelCLSID",
};
}  // namespace

const char* OEMTextValue(OEMText text) {
    return kTextValues[static_cast<std::size_t>(text)];
}

COEMType::COEMType(std::string typeKeyName, OEMTypeValues typeValues)
    : keyName(std::move(typeKeyName)), values(std::move(typeValues)) {}

const std::string& COEMType::CalText(int step) const {
    // Static because the caller receives a reference that must outlive the call.
    static const std::string none;
    if (step < 1 || step > 12) {
        return none;
    }
    // Cal1 to Cal12 must stay consecutive: step 3 gives 15 + 3 - 1 = 17, which is Cal3.
    return Text(static_cast<OEMText>(static_cast<int>(OEMText::Cal1) + step - 1));
}
