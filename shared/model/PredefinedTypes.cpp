/*
 * Loads a predefined type's name by ID: type 2 gives string 4802.
 */
#include "shared/model/PredefinedTypes.h"

std::string PredefinedTypeName(DWORD type) {
    if (type >= JOY_HW_LASTENTRY) {
        return {};
    }
    return LoadStringA(kPredefinedTypeStringBase + type);
}
