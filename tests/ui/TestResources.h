#pragma once
// Dialog templates of the framework tests, in their own resource module.

#include "platform/base/ResourceModule.h"

inline constexpr UINT kGeometryDialog = 10;
inline constexpr UINT kExchangeDialog = 20;
inline constexpr UINT kListDialog = 30;
// Names a window class nobody registered.
inline constexpr UINT kUnknownClassDialog = 40;

inline constexpr int kHiddenFrame = 1062;
inline constexpr int kCountEdit = 1045;
inline constexpr int kTwoButtons = 1042;
inline constexpr int kFourButtons = 1043;
inline constexpr int kOtherCount = 1044;
inline constexpr int kKeystrokes = 1051;
inline constexpr int kDetails = 1038;
inline constexpr int kList = 1030;

const ResourceModule* TestResources();
