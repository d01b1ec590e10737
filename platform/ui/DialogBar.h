#pragma once
// CDialogBar: a control bar of a frame, laid out by a dialog template and as wide as the
// template. The frame places it along its edge and shows or hides it (ShowControlBar); the
// frame's idle update disables the controls no command handles.

#include "platform/ui/Dialog.h"

class CFrameWnd;

class CDialogBar : public CDialog {
    DECLARE_DYNAMIC(CDialogBar)

public:
    using CDialog::Create;
    // `style` holds the CBRS_ alignment and border styles; the bar is the frame's child `id`.
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    void EnableDocking(DWORD style) { dockingStyle = style; }
    DWORD GetBarStyle() const { return barStyle; }
    DWORD GetDockingStyle() const { return dockingStyle; }
    // The template's size in pixels.
    SIZE FixedSize() const { return size; }

    // Enables each control whose id reaches a command handler of the frame's route, and
    // disables the others; automatic check boxes, automatic radio buttons and group boxes
    // are the user's and stay as they are.
    void UpdateDialogControls(const CFrameWnd& target);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // A bar has no OK or Cancel: Enter and Escape do nothing.
    void OnOK() override {}
    void OnCancel() override {}

private:
    DWORD barStyle = 0;
    DWORD dockingStyle = 0;
    SIZE size{0, 0};
    CFrameWnd* frame = nullptr;
};
