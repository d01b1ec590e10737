/*
 * Builds and reuses the document and frame of a single-document program. OpenDocumentFile makes
 * the document first, since the creation context handed to the frame carries it, then loads the
 * document's content and finally gives the views their initial update. The template keeps plain
 * pointers: the document reports its deletion through RemoveDocument, while the frame pointer
 * counts only as long as its window handle still leads to it.
 */
#include "platform/ui/SingleDocTemplate.h"

#include <memory>
#include <string>

#include "platform/base/ResourceModule.h"
#include "platform/ui/CreateContext.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/WinApp.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resources, const CRuntimeClass* documents,
                                       const CRuntimeClass* frames, const CRuntimeClass* views)
    : resourceId(resources), documentClass(documents), frameClass(frames), viewClass(views) {}

// The frame may have been destroyed earlier, leaving a stale pointer, so it is compared with what
// its handle finds before it is used.
CSingleDocTemplate::~CSingleDocTemplate() {
    // Destroying the frame destroys the views, and the last view the document.
    if (CWnd::FromHandlePermanent(frameWindow) == frame && frame != nullptr) {
        frame->DestroyWindow();
    }
    // Still set only when no view took the document along. The link back to this template is cut
    // before the deletion.
    if (document != nullptr) {
        document->SetDocTemplate(nullptr);
        delete document;
    }
}

void CSingleDocTemplate::RemoveDocument(CDocument* gone) {
    if (document == gone) {
        document = nullptr;
    }
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame() {
    auto* newFrame = CreateObjectOf<CFrameWnd>(frameClass);
    if (newFrame == nullptr) {
        return nullptr;
    }
    // The context tells the code that builds the frame's content which view class to create and
    // which document to attach.
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = newFrame;
    // A frame whose window was made deletes itself when that window fails.
    const bool created = newFrame->LoadFrame(resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                                             nullptr, &context) != FALSE;
    return created ? newFrame : nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR pathName, BOOL makeVisible) {
    bool madeDocument = false;
    if (document == nullptr) {
        document = CreateObjectOf<CDocument>(documentClass);
        if (document == nullptr) {
            AfxMessageBox(LoadStringA(AFX_IDP_FAILED_TO_CREATE_DOC).c_str());
            return nullptr;
        }
        document->SetDocTemplate(this);
        madeDocument = true;
    }
    // True at the first opening and again after the frame's window has been destroyed; an existing
    // document is then given a new frame.
    if (CWnd::FromHandlePermanent(frameWindow) != frame || frame == nullptr) {
        // The document must survive a frame that fails half-way.
        const BOOL autoDelete = document->m_bAutoDelete;
        document->m_bAutoDelete = FALSE;
        frame = CreateNewFrame();
        document->m_bAutoDelete = autoDelete;
        frameWindow = frame != nullptr ? frame->m_hWnd : nullptr;
        if (frame == nullptr) {
            // Only a document made by this call is discarded; an earlier one stays for the next
            // attempt.
            if (madeDocument) {
                delete document;
                document = nullptr;
            }
            AfxMessageBox(LoadStringA(AFX_IDP_FAILED_TO_CREATE_DOC).c_str());
            return nullptr;
        }
    }
    if (pathName == nullptr) {
        // On failure the document and frame are kept for the next opening, and the initial update
        // is not reached.
        if (!document->OnNewDocument()) {
            return nullptr;
        }
    } else {
        if (!document->OnOpenDocument(pathName)) {
            return nullptr;
        }
        // The path and the recent-file entry are set only after the file has been opened, so a
        // failed opening changes neither.
        document->SetPathName(pathName);
        if (CWinApp* app = AfxGetApp()) {
            app->AddToRecentFileList(pathName);
        }
    }
    // A main window the program has already chosen is left in place.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == nullptr) {
        app->m_pMainWnd = frame;
    }
    frame->InitialUpdateFrame(document, makeVisible);
    return document;
}
