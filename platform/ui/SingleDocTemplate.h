#pragma once
// CSingleDocTemplate: the one document of a single-document program with its frame and
// view classes. Opening (New or a file) makes the document and the frame the first time and
// reuses them afterwards; every opening gives the views their initial update.

#include <string>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

class CDocument;
class CFrameWnd;

class CSingleDocTemplate : public CCmdTarget {
public:
    // String `resourceId` is the document template string; the frame loads its resources by
    // the same number.
    CSingleDocTemplate(UINT resources, const CRuntimeClass* documents, const CRuntimeClass* frames,
                       const CRuntimeClass* views);
    ~CSingleDocTemplate() override;
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    // A null path is New. Null when the document, frame or view cannot be made (the user
    // has been told with the framework's message) or the file cannot be opened.
    virtual CDocument* OpenDocumentFile(LPCSTR pathName, BOOL makeVisible = TRUE);

    CDocument* GetDocument() const { return document; }
    CFrameWnd* GetFrame() const { return frame; }
    UINT GetResourceId() const { return resourceId; }
    // The document forgets itself here when it is deleted.
    void RemoveDocument(CDocument* gone);

private:
    UINT resourceId;
    const CRuntimeClass* documentClass;
    const CRuntimeClass* frameClass;
    const CRuntimeClass* viewClass;
    CDocument* document = nullptr;
    CFrameWnd* frame = nullptr;
    HWND frameWindow = nullptr;

    CFrameWnd* CreateNewFrame();
};
