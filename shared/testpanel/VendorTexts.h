#pragma once
// A vendor's texts for its controller type over a dialog's own: labels, group captions, the
// window's caption.

#include <span>
#include <string>

#include "shared/model/OEMType.h"

class COEMTypeList;
class CWnd;

struct VendorTextTarget {
    OEMText text;
    CWnd* window;
};

// For every type named `typeName`, each text the vendor gives replaces its window's text; an
// empty one leaves the window's.
void ShowVendorTexts(const COEMTypeList& types, const std::string& typeName,
                     std::span<const VendorTextTarget> targets);
