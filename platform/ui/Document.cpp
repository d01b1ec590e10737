/*
 * Keeps a document's path, title and list of views, and carries out new, open and save. Each
 * listed view points back to the document, so AddView, RemoveView and the destructor change both
 * sides together. A save command reaches OnFileSave through the message map; it settles the path,
 * calls OnSaveDocument, and only on success updates the path, title and recent files.
 */
#include "platform/ui/Document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/ui/CommandRouting.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/SingleDocTemplate.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

const MessageMap* CDocument::GetThisMessageMap() {
    using ThisClass = CDocument;
    static const MessageMapEntry entries[] = {
        ON_COMMAND(ID_FILE_SAVE, OnFileSave){MessageEntryKind::End, 0, nullptr, 0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CDocument::GetMessageMap() const {
    return GetThisMessageMap();
}

CDocument::CDocument() : title("Untitled") {}

CDocument::~CDocument() {
    if (docTemplate != nullptr) {
        docTemplate->RemoveDocument(this);
    }
    // Views outliving their document forget it.
    for (CView* view : views) {
        view->document = nullptr;
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    pathName.clear();
    SetTitle("Untitled");
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR path) {
    if (path == nullptr) {
        return FALSE;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return FALSE;
    }
    // The old contents are dropped only once the file has opened, so a path that cannot be opened
    // leaves the document as it was.
    DeleteContents();
    CArchive archive(false);
    Serialize(archive);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR path) {
    if (path == nullptr) {
        return FALSE;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return FALSE;
    }
    CArchive archive(true);
    Serialize(archive);
    // Closing flushes the stream, so a late write error shows in its state before the result is
    // taken.
    file.close();
    return file ? TRUE : FALSE;
}

void CDocument::Serialize(CArchive& /*archive*/) {}

void CDocument::AddView(CView* view) {
    // Adding the same view twice has no effect, so it is listed and updated once.
    if (std::find(views.begin(), views.end(), view) == views.end()) {
        views.push_back(view);
        view->document = this;
    }
}

void CDocument::RemoveView(CView* view) {
    std::erase(views, view);
    view->document = nullptr;
    // With m_bAutoDelete set, losing the last view deletes the document; callers must not touch it
    // after RemoveView. The view's back pointer is cleared first.
    if (views.empty() && m_bAutoDelete) {
        delete this;
    }
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    // A view may replace others while it updates; work on a copy.
    std::vector<CView*> current = views;
    for (CView* view : current) {
        // The copy can name views removed by an earlier OnUpdate, so each is looked up in the live
        // list before it is used.
        if (view != sender && std::find(views.begin(), views.end(), view) != views.end()) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}

void CDocument::SetPathName(LPCSTR path) {
    pathName = path != nullptr ? path : "";
    // The title is the last part of the path: "plans/deck.dat" gives "deck.dat". A null path
    // empties both.
    SetTitle(std::filesystem::path(pathName).filename().c_str());
}

void CDocument::SetTitle(LPCSTR newTitle) {
    title = newTitle != nullptr ? newTitle : "";
    for (CView* view : views) {
        // Views without a parent frame are passed over; the others have their frame's title
        // refreshed.
        if (CFrameWnd* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle(TRUE);
        }
    }
}

BOOL CDocument::OnCmdMsg(UINT id, UINT code) {
    return DispatchCommand(GetMessageMap(), *this, id, code);
}

bool CDocument::HasCommandHandler(UINT id) const {
    return HasCommandEntry(GetMessageMap(), id);
}

void CDocument::OnFileSave() {
    std::string path = pathName;
    // A document that was never saved asks for a name, offering its title; an empty answer ends
    // the command without a message.
    if (path.empty()) {
        path = bcui::AskFileName(false, title);
        if (path.empty()) {
            return;
        }
    }
    // On failure the stored path, title and recent list stay unchanged.
    if (!OnSaveDocument(path.c_str())) {
        AfxMessageBox(("Failed to save document " + path + ".").c_str());
        return;
    }
    SetPathName(path.c_str());
    if (CWinApp* app = AfxGetApp()) {
        app->AddToRecentFileList(path.c_str());
    }
}
