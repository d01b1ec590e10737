#pragma once
// A tree item together with the tree control it belongs to; a null item stands for no item.

#include <string>

#include "platform/ui/TreeCtrl.h"

class CTreeItemRef {
public:
    CTreeItemRef() = default;
    CTreeItemRef(HTREEITEM treeItem, CTreeCtrl* treeControl) : item(treeItem), tree(treeControl) {}

    // The tree's top-level first item and its selected item.
    static CTreeItemRef RootOf(CTreeCtrl& tree);
    static CTreeItemRef SelectedOf(CTreeCtrl& tree);

    // A child after the last one; image -1 leaves it without an image.
    CTreeItemRef AddChild(LPCSTR text, int image) const;
    int GetImage() const;
    CTreeItemRef GetParentItem() const;
    CTreeItemRef GetNextSibling() const;
    CTreeItemRef GetPrevSibling() const;
    std::string GetText() const;

    HTREEITEM Item() const { return item; }
    bool IsNull() const { return item == nullptr; }
    bool operator==(const CTreeItemRef& other) const = default;

private:
    HTREEITEM item = nullptr;
    CTreeCtrl* tree = nullptr;
};
