// Scope guard that blocks an object's signals for the length of a scope and then puts back the
// blocked state the object had before: a caller's own block, or an outer guard's, outlives an
// inner guard.
#pragma once

class QObject;

class QObjectBlockSignal {
public:
    explicit QObjectBlockSignal(QObject* object);
    ~QObjectBlockSignal();
    QObjectBlockSignal(const QObjectBlockSignal&) = delete;
    QObjectBlockSignal& operator=(const QObjectBlockSignal&) = delete;

private:
    QObject* m_object;
    bool m_wasBlocked;
};
