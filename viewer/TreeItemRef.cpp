/*
 * Wraps tree control calls so that they can be chained: a step to another item returns a new
 * reference bound to the same tree, and a reference without a tree gives an empty result instead
 * of calling the control.
 */
#include "viewer/TreeItemRef.h"

CTreeItemRef CTreeItemRef::RootOf(CTreeCtrl& tree) {
    return {tree.GetRootItem(), &tree};
}

CTreeItemRef CTreeItemRef::SelectedOf(CTreeCtrl& tree) {
    return {tree.GetSelectedItem(), &tree};
}

CTreeItemRef CTreeItemRef::AddChild(LPCSTR text, int image) const {
    if (tree == nullptr) {
        return {};
    }
    // With a tree but no item, the child becomes a top-level entry.
    const HTREEITEM parent = item != nullptr ? item : TVI_ROOT;
    const HTREEITEM child = image != -1 ? tree->InsertItem(text, image, image, parent, TVI_LAST)
                                        : tree->InsertItem(text, parent, TVI_LAST);
    return {child, tree};
}

int CTreeItemRef::GetImage() const {
    int image = 0;
    int selected = 0;
    if (tree != nullptr && item != nullptr) {
        tree->GetItemImage(item, image, selected);
    }
    // Zero is also a valid image index, so callers cannot tell a missing item from the first
    // image.
    return image;
}

CTreeItemRef CTreeItemRef::GetParentItem() const {
    return tree != nullptr ? CTreeItemRef(tree->GetParentItem(item), tree) : CTreeItemRef();
}

CTreeItemRef CTreeItemRef::GetNextSibling() const {
    return tree != nullptr ? CTreeItemRef(tree->GetNextSiblingItem(item), tree) : CTreeItemRef();
}

CTreeItemRef CTreeItemRef::GetPrevSibling() const {
    return tree != nullptr ? CTreeItemRef(tree->GetPrevSiblingItem(item), tree) : CTreeItemRef();
}

std::string CTreeItemRef::GetText() const {
    return tree != nullptr ? tree->GetItemText(item) : std::string();
}
