/*
 * Puts the platform's edit control on top of two Qt widgets: ES_MULTILINE selects a
 * QPlainTextEdit, its absence a QLineEdit. CEdit keeps no record of that choice, so the methods
 * that touch the widget cast GetWidget() to learn which one they have and change nothing when it
 * is neither. Edit messages that reach DefWindowProc run through the same public methods as direct
 * calls. Multi-line positions go through ToQtPosition on the way in and FromQtPosition on the way
 * out, because Qt holds a line break as one character.
 */
#include "platform/ui/Edit.h"

#include <algorithm>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowWidget.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {
// Multi-line edits count each line break as the two characters "\r\n", as the platform does.
int ToQtPosition(const QPlainTextEdit* edit, int position) {
    // Walks the text, adding up platform widths until the next character would pass `position`. In
    // "a\nb", position 3 gives index 2, the "b"; position 2 falls inside the break and gives index
    // 1, just before it. Positions past the end give the text's length.
    const QString text = edit->toPlainText();
    int counted = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int width = text[i] == u'\n' ? 2 : 1;
        if (counted + width > position) {
            return static_cast<int>(i);
        }
        counted += width;
    }
    return static_cast<int>(text.size());
}

// The inverse of ToQtPosition: each break before the position adds one. In "a\nb", index 2 has one
// break before it and becomes 3.
int FromQtPosition(const QPlainTextEdit* edit, int position) {
    const QString text = edit->toPlainText().left(position);
    return static_cast<int>(text.size() + text.count(u'\n'));
}
}  // namespace

QWidget* CEdit::CreateWidget(const bcui::WindowSpec& desc) {
    const QString text = ToQString(desc.text);
    const bool border = (desc.style & WS_BORDER) != 0 || (desc.exStyle & WS_EX_CLIENTEDGE) != 0;
    const bool readOnly = (desc.style & ES_READONLY) != 0;
    if ((desc.style & ES_MULTILINE) != 0) {
        auto* edit = new bcui::WindowWidget<QPlainTextEdit>(desc.parent);
        edit->setPlainText(text);
        edit->setReadOnly(readOnly);
        edit->setTabChangesFocus((desc.style & ES_WANTRETURN) == 0);
        edit->setLineWrapMode((desc.style & ES_AUTOHSCROLL) != 0 ? QPlainTextEdit::NoWrap
                                                                 : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((desc.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((desc.style & WS_HSCROLL) != 0 ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
        if (!border) {
            edit->setFrameShape(QFrame::NoFrame);
        }
        // Connected after the initial text is set, so creating the control raises no EN_CHANGE.
        // With the widget as context object, the connection ends when the widget does.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                         [edit] { bcui::NotifyParent(edit, EN_CHANGE); });
        return edit;
    }
    auto* edit = new bcui::WindowWidget<QLineEdit>(text, desc.parent);
    edit->setReadOnly(readOnly);
    edit->setFrame(border);
    if ((desc.style & ES_CENTER) != 0) {
        edit->setAlignment(Qt::AlignHCenter);
    } else if ((desc.style & ES_RIGHT) != 0) {
        edit->setAlignment(Qt::AlignRight);
    }
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [edit] { bcui::NotifyParent(edit, EN_CHANGE); });
    return edit;
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("Edit", "", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    QWidget* widget = GetWidget();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        const int length = static_cast<int>(line->text().size());
        if (start < 0) {
            line->deselect();
            return;
        }
        const int from = std::min(start, length);
        const int to = end < 0 ? length : std::min(end, length);
        // setSelection takes a start and a length, not two positions. For "hello" with start 2 and
        // end -1, `to` becomes 5 and three characters are selected.
        line->setSelection(from, to - from);
        return;
    }
    auto* edit = qobject_cast<QPlainTextEdit*>(widget);
    if (edit == nullptr) {
        return;
    }
    // textCursor() returns a copy, so the edit shows nothing of these changes until setTextCursor
    // hands the cursor back.
    QTextCursor cursor = edit->textCursor();
    if (start < 0) {
        cursor.clearSelection();
    } else {
        const int length = static_cast<int>(edit->toPlainText().size());
        // The first setPosition moves the anchor too; the second keeps it there, which is what
        // forms the selection.
        cursor.setPosition(ToQtPosition(edit, start));
        cursor.setPosition(end < 0 ? length : ToQtPosition(edit, end), QTextCursor::KeepAnchor);
    }
    edit->setTextCursor(cursor);
    if (!noScroll) {
        edit->ensureCursorVisible();
    }
}

void CEdit::GetSel(int& start, int& end) const {
    QWidget* widget = GetWidget();
    // Zeroed first, so a missing widget reports 0, 0. Without a selection both values are the
    // caret position.
    start = end = 0;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = line->selectionEnd();
        } else {
            start = end = line->cursorPosition();
        }
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        const QTextCursor cursor = edit->textCursor();
        start = FromQtPosition(edit, cursor.selectionStart());
        end = FromQtPosition(edit, cursor.selectionEnd());
    }
}

void CEdit::ReplaceSel(LPCSTR text, BOOL /*canUndo*/) {
    // Null counts as empty text, which still deletes the current selection.
    QString replacement = ToQString(text != nullptr ? text : "");
    QWidget* widget = GetWidget();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->insert(replacement);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        // Brings breaks to the single-character form that the position helpers count.
        replacement.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTextCursor cursor = edit->textCursor();
        cursor.insertText(replacement);
        edit->setTextCursor(cursor);
    }
}

void CEdit::ScrollCaret() {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        edit->ensureCursorVisible();
    }
}

void CEdit::SetReadOnly(BOOL readOnly) {
    QWidget* widget = GetWidget();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setReadOnly(readOnly != FALSE);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->setReadOnly(readOnly != FALSE);
    }
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case EM_SETSEL:
            // The casts to int turn an all-ones parameter back into -1, so the special meanings of
            // -1 in SetSel also work through the message.
            SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case EM_REPLACESEL:
            ReplaceSel(reinterpret_cast<LPCSTR>(lParam), static_cast<BOOL>(wParam));
            return 0;
        case EM_SCROLLCARET:
            ScrollCaret();
            return TRUE;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
