// Action carrying a value.
#include "CAction.h"

// Keeps one QVariant apart from QAction's own data(); until setValue stores a valid one,
// isValueValid is false and getValue returns an invalid QVariant.
CAction::CAction(QObject* parent) : QAction(parent) {}

CAction::CAction(const QString& text, QObject* parent) : QAction(text, parent) {}

CAction::CAction(const QIcon& icon, const QString& text, QObject* parent)
    : QAction(icon, text, parent)
{
}

void CAction::setValue(const QVariant& value)
{
    m_value = value;
}

QVariant CAction::getValue() const
{
    return m_value;
}

bool CAction::isValueValid() const
{
    return m_value.isValid();
}
