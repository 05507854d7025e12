// Scope guard blocking an object's signals.
#include "QObjectBlockSignal.h"

#include <QObject>

QObjectBlockSignal::QObjectBlockSignal(QObject* object)
    : m_object(object)
    , m_wasBlocked(object->blockSignals(true))
{
}

QObjectBlockSignal::~QObjectBlockSignal()
{
    m_object->blockSignals(m_wasBlocked);
}
