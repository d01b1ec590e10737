#pragma once
// What a frame passes down while it creates its views: the view class to make and the
// document the views show.

struct CRuntimeClass;
class CDocument;
class CFrameWnd;
class CView;
class CSingleDocTemplate;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CSingleDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
