// Scope guard that blocks an object's signals for the length of a scope. Its end always
// unblocks, whatever the state before: nested guards on one object unblock it at the end of the
// inner scope.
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
};
