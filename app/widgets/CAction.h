// Menu or tool-bar action that carries a value of its own (an action id, a zoom level, ...).
#pragma once

#include <QAction>
#include <QVariant>

class CAction : public QAction {
    Q_OBJECT
public:
    explicit CAction(QObject* parent = nullptr);
    CAction(const QString& text, QObject* parent);
    CAction(const QIcon& icon, const QString& text, QObject* parent);

    void setValue(const QVariant& value);
    QVariant getValue() const;
    // Whether a value of any type has been set.
    bool isValueValid() const;

private:
    QVariant m_value;
};
