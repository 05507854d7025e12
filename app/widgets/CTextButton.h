// Push button that steps through a list of values, one text each, on every click.
#pragma once

#include "CPushButton.h"

#include <QString>
#include <QVariant>

#include <vector>

class CTextButton : public CPushButton {
    Q_OBJECT
public:
    explicit CTextButton(QWidget* parent = nullptr);

    void insert(const QVariant& value, const QString& text);
    void insert(const QVariant& value, const char* utf8Text);
    void insert(const QVariant& value, const wchar_t* text);
    // Removes every entry; the current value becomes invalid.
    void clear();

    // Takes the first entry carrying `v`; a value no entry carries changes nothing. Until the
    // owner has set a value of the list, clicks do nothing.
    void setCurrentValue(const QVariant& v);
    QVariant getCurrentValue() const;

private slots:
    void on_clicked();

private:
    struct Entry {
        QVariant value;
        QString text;
    };
    // Index of the first entry carrying `v`, or -1.
    int findFirst(const QVariant& v) const;

    std::vector<Entry> m_entries;
    QVariant m_currentValue;
};
