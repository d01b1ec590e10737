/*
 * Matches types by name and puts each non-empty vendor text into its target window; an unmatched
 * name changes nothing.
 */
#include "shared/testpanel/VendorTexts.h"

#include "platform/ui/Wnd.h"
#include "shared/model/OEMTypeList.h"

void ShowVendorTexts(const COEMTypeList& types, const std::string& typeName,
                     std::span<const VendorTextTarget> targets) {
    // The loop runs on after a match, so with duplicate names the last non-empty text stands.
    for (const auto& type : types) {
        if (type->Name() != typeName) {
            continue;
        }
        for (const VendorTextTarget& target : targets) {
            if (const std::string& text = type->Text(target.text); !text.empty()) {
                target.window->SetWindowText(text.c_str());
            }
        }
    }
}
