/*
 * Defines the frame's menu and keyboard shortcuts as compile-time tables that share one id,
 * IDR_MAINFRAME.
 */
#pragma once
// The frame's resource set 128: its menu and the framework's standard accelerator table.

#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/VirtualKeys.h"
#include "viewer/resources/ResourceIds.h"

// The menu is built from the inside out: items, then the popup that lists them, then the bar, so
// each table exists before the next names it.
inline constexpr MenuItem helpItems[] = {
    rc::MenuCommand("&About Game Device Viewer...", ID_APP_ABOUT)};
inline constexpr MenuItem mainFrameBar[] = {rc::MenuPopup("&Help", helpItems)};
inline constexpr MenuTemplate mainFrameMenu = rc::Menu(IDR_MAINFRAME, mainFrameBar);

// FVIRTKEY makes the key a virtual-key code, so 'N' means the N key whatever the Caps Lock state.
// Undo, cut, copy and paste each have two shortcuts.
inline constexpr ACCEL mainFrameKeys[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},   {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},  {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},  {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},   {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},  {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE}, {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},           {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};
inline constexpr AcceleratorTable mainFrameAccelerators =
    rc::Accelerators(IDR_MAINFRAME, mainFrameKeys);
