// Style classes in the "class" property, small widget adjustments, the main-window search.
#include "styleClass.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace ternvale {

namespace {

// Edits the text of a widget's "class" property and has the style evaluate the widget again, so
// that style sheet rules selecting on the property match the new text. Adding and removing meet in
// setStyleClass, and replacing sets the whole text; both compare with the present text first, so
// an unchanged text costs no re-polish.
const char* const kClassProperty = "class";

// Re-polishing makes rules that select on the property apply at once.
void setClassText(QWidget* widget, const QString& text)
{
    widget->style()->unpolish(widget);
    widget->setProperty(kClassProperty, text);
    widget->style()->polish(widget);
}

}  // namespace

void setStyleClass(QWidget* widget, const char* name, bool on)
{
    const QString current = widget->property(kClassProperty).toString();
    const QString className = QString::fromUtf8(name);
    const bool found = current.contains(className);
    QString text = current;
    if (on) {
        if (found)
            return;
        // "card" plus "active" becomes "card active"; the first name gets no blank before it.
        if (!text.isEmpty())
            text += ' ';
        text += className;
    } else {
        if (!found)
            return;
        text.remove(className);
        text = text.trimmed();
    }
    if (text != current)
        setClassText(widget, text);
}

void addStyleClass(QWidget* widget, const char* name)
{
    setStyleClass(widget, name, true);
}

void removeStyleClass(QWidget* widget, const char* name)
{
    setStyleClass(widget, name, false);
}

void replaceStyleClass(QWidget* widget, const char* name)
{
    const QString className = QString::fromUtf8(name);
    if (widget->property(kClassProperty).toString() == className)
        return;
    setClassText(widget, className);
}

bool existStyleClass(QWidget* widget, const char* name)
{
    return widget->property(kClassProperty).toString().contains(QString::fromUtf8(name));
}

void roundBorder(QWidget* widget)
{
    // Replaces the widget's own style sheet as a whole. The radius follows the height of this
    // moment (40 gives 19px), so a later resize needs another call.
    widget->setStyleSheet(QString::asprintf("border-radius: %dpx", widget->height() / 2 - 1));
}

void resetSizePolicy(QWidget* widget)
{
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace ternvale
