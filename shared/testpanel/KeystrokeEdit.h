#pragma once
// CKeystrokeEdit: the box of the applet's test panel that lists the keys a controller
// generates. While it has the focus, each key release adds a line with the key's code; no key
// ever edits the text.

#include "platform/ui/Edit.h"

class CKeystrokeEdit : public CEdit {
public:
    using CEdit::Create;
    // Multi-line, scrolling both ways, accepting Return, with a border, at `rect` of the
    // parent's client area.
    virtual bool Create(const RECT& rect, CWnd* parent, UINT id);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // "A <41>" for printable codes, "<ba>" for the others, added at position 32767.
    void AppendKey(UINT key);

protected:
    DECLARE_MESSAGE_MAP()
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT key, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSysChar(UINT key, UINT repeat, UINT flags);
    void OnSysDeadChar(UINT key, UINT repeat, UINT flags);
};
