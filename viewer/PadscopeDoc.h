#pragma once
// The viewer's document: no data of its own, only the views that registered themselves.
// The pointers are not cleared when a view goes; the tree uses a right-pane pointer only
// right after making a view of that class current.

#include "platform/ui/Document.h"

class CJoyTreeView;
class CJoyListView;
class CJoyCapsView;
class CJoysticksView;

class CPadscopeDoc : public CDocument {
    DECLARE_DYNCREATE(CPadscopeDoc)

public:
    // Rebuilds the tree once the framework has opened the file.
    BOOL OnOpenDocument(LPCSTR path) override;
    // Reads and writes nothing.
    void Serialize(CArchive& archive) override;

    CJoyTreeView* treeView = nullptr;
    CJoyListView* liveView = nullptr;
    CJoyCapsView* capsView = nullptr;
    CJoysticksView* joysticksView = nullptr;
};
