/*
 * Defines the runtime class data that CTreeView declares.
 */
#include "platform/ui/TreeView.h"

IMPLEMENT_DYNAMIC(CTreeView, CCtrlView)
