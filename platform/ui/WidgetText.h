#pragma once
// A window's text as the system sees it: window titles, button and group-box captions,
// static texts (with their mnemonic markers), edit contents (with "\r\n" line breaks).

#include <string>

class QWidget;

namespace bcui {
void SetWidgetText(QWidget* widget, const std::string& text);
std::string WidgetText(const QWidget* widget);
}  // namespace bcui
