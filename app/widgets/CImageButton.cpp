// Picture label stepping through values.
#include "CImageButton.h"

#include "foundation/CUiPropertyObj.h"

#include <QMouseEvent>

namespace {
// Dynamic property that holds the current value; setCurrentValue writes it and getCurrentValue
// reads it back.
const char* const kValueProperty = "image_value";
}

CImageButton::CImageButton(QWidget* parent) : QLabel(parent)
{
    // The picture stretches to the label, whatever the resolution of the image file.
    setScaledContents(true);
}

void CImageButton::insert(const QString& imagePath, const QVariant& value, const QString& toolTip)
{
    if (value.isNull())
        return;
    m_items.push_back({imagePath, toolTip, value});
    if (m_items.size() == 1)
        setCurrentValue(value);
}

// Index, property and picture change together here, for insert, for clicks and for outside callers
// alike; reporting a change is left to mousePressEvent.
void CImageButton::setCurrentValue(const QVariant& value)
{
    const int found = index(value);
    if (found < 0)
        return;
    const Entry& entry = m_items[size_t(found)];
    m_currentIndex = found;
    setProperty(kValueProperty, value);
    setPixmap(QPixmap(entry.imagePath));
    if (!entry.toolTip.isEmpty())
        setToolTip(entry.toolTip);
}

QVariant CImageButton::getCurrentValue() const
{
    return property(kValueProperty);
}

int CImageButton::index(const QVariant& value) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].value == value)
            return int(i);
    }
    return -1;
}

bool CImageButton::containValue(const QVariant& value) const
{
    return index(value) >= 0;
}

void CImageButton::setIconSizeWithScale(const QSize& size)
{
    CUiPropertyObj::setWidgetSize(this, size);
}

void CImageButton::setToggleable(bool toggleable)
{
    m_toggleable = toggleable;
}

void CImageButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (m_toggleable) {
        if (m_items.empty())
            return;
        // Steps from the first entry with the current value: a list holding a value twice
        // jumps back to the first copy when it reaches the second.
        const size_t next = m_currentIndex < 0 ? 0 : (size_t(m_currentIndex) + 1) % m_items.size();
        // With three entries and index 2 the next is (2 + 1) % 3 = 0. A single entry is set, and
        // reported, again on each click.
        setCurrentValue(m_items[next].value);
        const QVariant current = getCurrentValue();
        if (current.isValid())
            emit signal_currentValueChanged(current);
    }
    // Comes after the value signal, so a slot on clicked() already reads the new value. A
    // toggleable button without entries has returned earlier and reports no click.
    emit clicked();
}
