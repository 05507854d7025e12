// Push button that steps through a list of values.
#include "CTextButton.h"

CTextButton::CTextButton(QWidget* parent) : CPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, &CTextButton::on_clicked);
}

void CTextButton::insert(const QVariant& value, const QString& text)
{
    m_entries.push_back({value, text});
}

void CTextButton::insert(const QVariant& value, const char* utf8Text)
{
    insert(value, QString::fromUtf8(utf8Text));
}

void CTextButton::insert(const QVariant& value, const wchar_t* text)
{
    insert(value, QString::fromWCharArray(text));
}

void CTextButton::clear()
{
    m_entries.clear();
    m_currentValue = QVariant();
}

int CTextButton::findFirst(const QVariant& v) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].value == v)
            return int(i);
    }
    return -1;
}

void CTextButton::setCurrentValue(const QVariant& v)
{
    const int index = findFirst(v);
    if (index < 0)
        return;
    m_currentValue = v;
    setText(m_entries[size_t(index)].text);
}

QVariant CTextButton::getCurrentValue() const
{
    return m_currentValue;
}

void CTextButton::on_clicked()
{
    // Steps from the first entry with the current value, so an entry after a second copy of a
    // value is never reached.
    const int index = findFirst(m_currentValue);
    if (m_entries.empty() || index < 0)
        return;
    const Entry& next = m_entries[(size_t(index) + 1) % m_entries.size()];
    m_currentValue = next.value;
    setText(next.text);
}
