#pragma once
// Fills a panel with the controls of a dialog template: dialogs, form views and dialog bars
// alike. UI thread.

#include <QRect>

class QWidget;
struct DialogTemplate;
struct ResourceModule;

namespace bcui {
// Gives `widget` the template's font and controls; returns the template's frame in pixels.
QRect BuildTemplateControls(QWidget* widget, const DialogTemplate& dialogTemplate,
                            const ResourceModule* module);
}  // namespace bcui
