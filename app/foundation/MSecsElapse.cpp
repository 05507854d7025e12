// Scope timer for diagnostics.
#include "MSecsElapse.h"

#include <QDateTime>
#include <QDebug>

#include <cstring>

namespace ternvale {

MSecsElapse::MSecsElapse()
    : label{}, start(QDateTime::currentMSecsSinceEpoch())
{
}

MSecsElapse::MSecsElapse(const char* text)
    : label{}, start(QDateTime::currentMSecsSinceEpoch())
{
    if (text != nullptr)
        std::strncpy(label, text, sizeof(label) - 1);
}

MSecsElapse::~MSecsElapse()
{
    // The difference of the low 32 bits, as the timer has always printed it.
    const auto now = static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
    const auto elapsed = static_cast<qint32>(now - static_cast<quint32>(start));
    qDebug("%s>>MSecsElapse: %dms", label, elapsed);
}

qint64 MSecsElapse::elapse() const
{
    return QDateTime::currentMSecsSinceEpoch() - start;
}

}  // namespace ternvale
