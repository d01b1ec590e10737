/*
 * Rebuilds the tree after a successful open; a failed open, or no registered tree, leaves the
 * entries untouched.
 */
#include "viewer/PadscopeDoc.h"

#include "viewer/JoyTreeView.h"

IMPLEMENT_DYNCREATE(CPadscopeDoc, CDocument)

BOOL CPadscopeDoc::OnOpenDocument(LPCSTR path) {
    if (!CDocument::OnOpenDocument(path)) {
        return FALSE;
    }
    if (treeView != nullptr) {
        treeView->BuildTree();
    }
    return TRUE;
}

void CPadscopeDoc::Serialize(CArchive& /*archive*/) {}
