// The top edit tool bar's geometry fields: ranges, validators and the range colouring.
#include "GeometryFields.h"

#include "foundation/styleClass.h"
#include "foundation/styleText.h"
#include "widgets/CDoubleValidator.h"

#include <QBrush>
#include <QLineEdit>
#include <QPalette>

// Sets up the numeric fields and marks those whose text is out of range. The limits are stored as
// properties on each field, where verify() reads them back, so the check needs nothing but the
// field and its normal colour. Call setUp() first, then keepNormalColours() once the style is
// applied, and only then the methods that colour the fields.
void GeometryFields::setUp(std::initializer_list<Range> ranges, QObject* owner)
{
    const int em = ternvale::CalcOneEmSize();
    m_fields.clear();
    for (const Range& range : ranges) {
        range.edit->setProperty("minimum", range.minimum);
        range.edit->setProperty("maximum", range.maximum);
        // Wide enough for the maximum plus one em: a maximum of 1000 with 2 decimals is measured
        // as "1000.00".
        range.edit->setFixedWidth(ternvale::CalcStringWidth(QString::number(range.maximum, 'f', range.decimals)) + em);
        auto* validator = new CDoubleValidator(range.minimum, range.maximum, range.decimals, owner);
        validator->setNotation(QDoubleValidator::StandardNotation);
        range.edit->setValidator(validator);
        // The colour is invalid until keepNormalColours() fills it in.
        m_fields.push_back({range.edit, QColor()});
    }
}

// Run it while no field is marked, or red would be taken as the normal colour.
void GeometryFields::keepNormalColours()
{
    for (Field& field : m_fields)
        field.normal = field.edit->palette().color(QPalette::Text);
}

void GeometryFields::showAllValid()
{
    for (const Field& field : m_fields) {
        QPalette palette = field.edit->palette();
        palette.setBrush(QPalette::All, QPalette::Text, QBrush(field.normal, Qt::SolidPattern));
        field.edit->setPalette(palette);
        ternvale::setStyleClass(field.edit, "danger", false);
    }
}

void GeometryFields::verifyAll()
{
    for (const Field& field : m_fields)
        verify(*field.edit, field.normal);
}

bool GeometryFields::verify(QLineEdit& edit, QColor normal)
{
    bool isNumber = false;
    const float value = edit.text().toFloat(&isNumber);
    bool hasMin = false;
    bool hasMax = false;
    const float minimum = edit.property("minimum").toFloat(&hasMin);
    const float maximum = edit.property("maximum").toFloat(&hasMax);
    // Limits are inclusive, and a missing one is not applied. With 0.1 to 100, "0.1" and "100"
    // pass, while "100.5" and empty text fail.
    const bool valid = isNumber && !(hasMin && minimum > value) && !(hasMax && maximum < value);

    const QColor colour = valid ? normal : QColor(Qt::red);
    QPalette palette = edit.palette();
    // Palette and style class are touched only when the colour has to change, so repeated checks
    // with the same result do no restyling.
    if (palette.color(QPalette::Text) != colour) {
        palette.setBrush(QPalette::All, QPalette::Text, QBrush(colour, Qt::SolidPattern));
        edit.setPalette(palette);
        ternvale::setStyleClass(&edit, "danger", !valid);
    }
    return valid;
}
