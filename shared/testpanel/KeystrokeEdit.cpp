/*
 * Turns key releases into lines of text. Ordinary and system releases both end in AppendKey, while
 * key presses and characters go to empty handlers that do not call the base class, so the edit's
 * own typing does not run.
 */
#include "shared/testpanel/KeystrokeEdit.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CKeystrokeEdit, CEdit)
ON_WM_KEYUP()
ON_WM_SYSKEYUP()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SYSKEYDOWN()
ON_WM_SYSCHAR()
ON_WM_SYSDEADCHAR()
END_MESSAGE_MAP()

bool CKeystrokeEdit::Create(const RECT& rect, CWnd* parent, UINT id) {
    return CEdit::Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL |
                             ES_AUTOHSCROLL | ES_WANTRETURN,
                         rect, parent, id) != FALSE;
}

// The sunken edge is an extended style, added here so that the window is created with it.
BOOL CKeystrokeEdit::PreCreateWindow(CREATESTRUCT& cs) {
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return CEdit::PreCreateWindow(cs);
}

void CKeystrokeEdit::AppendKey(UINT key) {
    char line[32];
    if (key >= 32 && key <= 126) {
        std::snprintf(line, sizeof line, "%c <%x>\r\n", static_cast<char>(key), key);
    } else {
        std::snprintf(line, sizeof line, "<%x>\r\n", key);
    }
    // A position past the end of the text means its end, so shorter text gets the line appended.
    // FALSE keeps the insertion out of the undo buffer.
    SetSel(32767, 32767);
    ScrollCaret();
    ReplaceSel(line, FALSE);
}

void CKeystrokeEdit::OnKeyUp(UINT key, UINT /*repeat*/, UINT /*flags*/) {
    AppendKey(key);
}

void CKeystrokeEdit::OnSysKeyUp(UINT key, UINT /*repeat*/, UINT /*flags*/) {
    AppendKey(key);
}

// Swallowed, so that the edit never sees what is typed.
void CKeystrokeEdit::OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
void CKeystrokeEdit::OnChar(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
void CKeystrokeEdit::OnSysKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
void CKeystrokeEdit::OnSysChar(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
void CKeystrokeEdit::OnSysDeadChar(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
