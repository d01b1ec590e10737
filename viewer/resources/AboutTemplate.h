/*
 * Lays out the About box at compile time: a constant table of controls, and a template that joins
 * it to the dialog's id, caption, size and frame style.
 */
#pragma once
// Dialog template 100: the About box.

#include "platform/ui/DialogTemplate.h"
#include "shared/graphics/AboutBox.h"
#include "viewer/resources/ResourceIds.h"

inline constexpr DialogControl aboutControls[] = {
    rc::CText("Brindlecraft Game Device Viewer", IDC_ABOUT_TITLE_VIEWER, 7, 7, 203, 12,
              SS_NOPREFIX),
    rc::CText("Version 0.0.0.0", IDC_ABOUT_VERSION, 7, 36, 203, 8),
    rc::Bitmap(IDB_LOGO, IDC_STATIC, 7, 56, 71, 30, SS_SUNKEN),
    rc::DefPushButton("OK", IDOK, 160, 71, 50, 12),
};

inline constexpr DialogTemplate aboutTemplate =
    rc::Dialog(IDD_ABOUTBOX, "About Game Device Viewer", 217, 90, rc::modalFrame, aboutControls);
