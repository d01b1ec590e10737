#pragma once
// CDocument: the data a frame's views show. It knows its views; with the auto-delete flag
// set (the default) it deletes itself when its last view goes. New, Open and Save run
// through Serialize with a CArchive that tells the direction.

#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/MessageMap.h"

class CView;
class CSingleDocTemplate;

class CArchive {
public:
    explicit CArchive(bool isStoring) : storing(isStoring) {}
    BOOL IsStoring() const { return storing ? TRUE : FALSE; }
    BOOL IsLoading() const { return storing ? FALSE : TRUE; }

private:
    bool storing;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    BOOL m_bAutoDelete = TRUE;

    virtual BOOL OnNewDocument();
    // FALSE when the file cannot be read.
    virtual BOOL OnOpenDocument(LPCSTR pathName);
    // Writes what Serialize stores (an empty file when it stores nothing); FALSE on failure.
    virtual BOOL OnSaveDocument(LPCSTR pathName);
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& archive);

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return views; }
    // OnUpdate of every view but `sender`.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    const std::string& GetPathName() const { return pathName; }
    void SetPathName(LPCSTR path);
    const std::string& GetTitle() const { return title; }
    void SetTitle(LPCSTR newTitle);
    CSingleDocTemplate* GetDocTemplate() const { return docTemplate; }
    void SetDocTemplate(CSingleDocTemplate* owner) { docTemplate = owner; }

    virtual BOOL OnCmdMsg(UINT id, UINT code);
    bool HasCommandHandler(UINT id) const;

    // The framework's Save: asks for a name when the document has none.
    void OnFileSave();

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

private:
    std::vector<CView*> views;
    std::string pathName;
    std::string title;
    CSingleDocTemplate* docTemplate = nullptr;
};
