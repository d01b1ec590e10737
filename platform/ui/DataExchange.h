#pragma once
// Dialog data exchange: DoDataExchange moves values between a dialog's members and its
// controls, both ways. A failed validation tells the user (the framework's messages "Please
// enter an integer." and "Please enter an integer between %1 and %2."), puts the focus on
// the field with its text selected, and makes the exchanges after it do nothing.

#include "platform/base/WinTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control with the id (remembered as the one a following DDV_ checks); null if none.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Reports nothing itself: focuses the last prepared control and marks the exchange failed.
    void Fail();
    bool Failed() const { return failed; }

private:
    int lastControlId = 0;
    bool lastControlIsEdit = false;
    bool failed = false;
};

// The radio group that starts at `firstId` (WS_GROUP semantics): the index of the checked
// button among the group's radio buttons, -1 for none.
void DDX_Radio(CDataExchange* dx, int firstId, int& value);
// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
// Binds the control to the object (once), so that it receives the control's messages.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Checks the value exchanged just before it.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
