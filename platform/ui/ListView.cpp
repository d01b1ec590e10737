/*
 * Defines the runtime class data of CListView, with CCtrlView as base.
 */
#include "platform/ui/ListView.h"

IMPLEMENT_DYNAMIC(CListView, CCtrlView)
