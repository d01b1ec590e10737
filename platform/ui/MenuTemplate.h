#pragma once
// Menu resources as C++ tables. A pop-up item names its own item table.
//
//     inline constexpr MenuItem listItems[] = {
//         rc::MenuCommand("&More Info", 32771), rc::MenuSeparator(),
//         rc::MenuCommand("&Test", 32773)};
//     inline constexpr MenuItem listBar[] = {rc::MenuPopup("List", listItems)};
//     inline constexpr MenuTemplate listMenu = rc::Menu(135, listBar);

#include <cstddef>

#include "platform/base/WinTypes.h"

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

struct MenuItem {
    const char* text;  // null for a separator
    UINT id;           // command id; 0 for separators and pop-ups
    UINT flags;        // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    const MenuItem* popup;
    std::size_t popupCount;
};

struct MenuTemplate {
    UINT id;
    const MenuItem* items;
    std::size_t itemCount;
};

struct ResourceModule;
// The menu with the number from the module (the current one when null); null if none.
const MenuTemplate* FindMenuTemplate(UINT id, const ResourceModule* module = nullptr);

namespace rc {
constexpr MenuItem MenuCommand(const char* text, UINT id, UINT flags = MF_STRING) {
    return {text, id, flags, nullptr, 0};
}
constexpr MenuItem MenuSeparator() {
    return {nullptr, 0, MF_SEPARATOR, nullptr, 0};
}
template <std::size_t N>
constexpr MenuItem MenuPopup(const char* text, const MenuItem (&items)[N]) {
    return {text, 0, MF_POPUP, items, N};
}
template <std::size_t N>
constexpr MenuTemplate Menu(UINT id, const MenuItem (&items)[N]) {
    return {id, items, N};
}
}  // namespace rc
