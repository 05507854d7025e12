// Builders shared by the quick array forms.
#pragma once

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace array_form {

// The range is set here, so a caller must set its value afterwards: setValue clamps to it. Zero is
// allowed on purpose, as the quick forms hand back a switched-off array for it.
inline QSpinBox* countSpin(QWidget* parent, const char* name, int max)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, max);
    s->setMinimumWidth(100);
    return s;
}

inline QDoubleSpinBox* valueSpin(QWidget* parent, const char* name, double min, double max)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(2);
    // Replaces Qt's default upper limit of 99.99, which would cut a spacing of 250 down to 99.99.
    s->setRange(min, max);
    s->setMinimumWidth(100);
    return s;
}

inline QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Borderless box holding two radio buttons side by side.
inline QGroupBox* noBorderBox(QWidget* parent, QWidget* first, QWidget* second)
{
    auto* box = new QGroupBox(parent);
    box->setProperty("class", QStringLiteral("noborder"));
    auto* row = new QHBoxLayout(box);
    row->setSpacing(10);
    // Radio buttons exclude each other among siblings, so sharing this box as parent keeps the
    // pair independent of other radio buttons on the form.
    first->setParent(box);
    second->setParent(box);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    return box;
}

}  // namespace array_form
