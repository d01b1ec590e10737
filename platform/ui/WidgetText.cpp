/*
 * Writes and reads a widget's text through whichever Qt property its class offers, converting line
 * breaks for multi-line edits. Both functions test for a top-level window first and then the same
 * widget classes, so a text is read from where it was written; a class added to one needs adding
 * to the other.
 */
#include "platform/ui/WidgetText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowData.h"

namespace bcui {
namespace {
// "a\r\nb" becomes "a\nb"; a lone "\n" stays as it is.
QString ToEditText(const std::string& text) {
    QString converted = ToQString(text);
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return converted;
}

// Each "\n" gains a "\r", so a text set as "a\nb" reads back as "a\r\nb".
std::string FromEditText(const QString& text) {
    QString converted = text;
    converted.replace(u'\n', QStringLiteral("\r\n"));
    return FromQString(converted);
}
}  // namespace

void SetWidgetText(QWidget* widget, const std::string& text) {
    widget->setAccessibleName(StaticDisplayText(text, 0));
    WindowData* data = WidgetData(widget);
    if (data != nullptr) {
        // Keeps the unconverted text, which WidgetText needs for labels because they show a
        // converted form.
        data->text = text;
    }
    if (widget->isWindow()) {
        widget->setWindowTitle(ToQString(text));
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(ToQString(text));
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(ToQString(text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(StaticDisplayText(text, StoredStyle(widget)));
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(ToQString(text));
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->setPlainText(ToEditText(text));
    } else {
        // Other child widgets keep their text in the window title, where WidgetText's last line
        // finds it.
        widget->setWindowTitle(ToQString(text));
    }
}

std::string WidgetText(const QWidget* widget) {
    if (widget->isWindow()) {
        return FromQString(widget->windowTitle());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return FromQString(button->text());
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return FromQString(box->title());
    }
    if (qobject_cast<const QLabel*>(widget) != nullptr) {
        const WindowData* data = WidgetData(widget);
        // A label without window data yields an empty string, whatever it displays.
        return data != nullptr ? data->text : std::string();
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return FromQString(line->text());
    }
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
        return FromEditText(edit->toPlainText());
    }
    return FromQString(widget->windowTitle());
}
}  // namespace bcui
