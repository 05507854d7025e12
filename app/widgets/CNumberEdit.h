// Line edit for one number, whole or decimal: the typing is filtered by CDoubleValidator, the
// allowed range shows as placeholder text, values are read and written clamped to the range,
// and a field left empty gets its last text back.
#pragma once

#include "CDoubleValidator.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <type_traits>

template <typename T>
class CNumberEdit : public QLineEdit {
    static_assert(std::is_same<T, int>::value || std::is_same<T, double>::value,
                  "number edits hold int or double");

public:
    explicit CNumberEdit(QWidget* parent = nullptr) : QLineEdit(parent)
    {
        setInputMethodHints(Qt::ImhDigitsOnly);
        m_pValidator = new CDoubleValidator(-99999999, 99999999, 3, this);
        setValidator(m_pValidator);
        setProperty("Edit", "Number");
        // A new value may need more room than the last one; a least width the form gives the
        // field (which layouts take before the hint) grows with it.
        QObject::connect(this, &QLineEdit::textChanged, this, [this] {
            if (minimumWidth() > 0 && minimumWidth() < minimumSizeHint().width())
                setMinimumWidth(minimumSizeHint().width());
            updateGeometry();
        });
    }

    // The field is never laid out narrower than the value it shows, so that a window short of
    // room never hides the digits at the front of a number.
    QSize minimumSizeHint() const override
    {
        QSize hint = QLineEdit::minimumSizeHint();
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QMargins margins = textMargins();
        // The field keeps two pixels on either side of its text.
        const int textWidth = fontMetrics().horizontalAdvance(text()) + 4 + margins.left() + margins.right();
        const QSize need = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(textWidth, hint.height()), this);
        hint.setWidth(qMax(hint.width(), need.width()));
        return hint;
    }

    // The text as a number (text that does not convert counts as 0), clamped to the range; a
    // whole-number edit truncates toward zero first.
    T value() const
    {
        double number = text().toDouble();
        if (std::is_same<T, int>::value)
            number = std::trunc(number);
        return static_cast<T>(std::clamp(number, m_pValidator->bottom(), m_pValidator->top()));
    }

    // With `ok` given, a value outside the range sets *ok to false and changes nothing; without
    // it the value is clamped. *ok is never set to true: the caller initialises it.
    void setValue(T v, bool* ok = nullptr)
    {
        const double low = m_pValidator->bottom();
        const double high = m_pValidator->top();
        const double number = v;
        if (ok != nullptr && (number < low || number > high)) {
            *ok = false;
            return;
        }
        const QString shown =
            QString::number(std::clamp(number, low, high), 'f', m_pValidator->decimals());
        setText(shown);
        m_lastText = shown;
    }

    // New range and decimals; the current value is put into the range and shown again.
    virtual void setRange(T min, T max, int decimals)
    {
        m_pValidator->setRange(min, max, decimals);
        setValue(value(), nullptr);
        setPlaceholderText(QStringLiteral("[%1, %2]")
                               .arg(QString::number(min, 'f', decimals))
                               .arg(QString::number(max, 'f', decimals)));
    }

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        m_lastText = text();
        QLineEdit::focusInEvent(e);
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        if (text().isEmpty())
            setText(m_lastText);
        QLineEdit::focusOutEvent(e);
    }

    QString m_lastText;
    CDoubleValidator* m_pValidator = nullptr;
};
