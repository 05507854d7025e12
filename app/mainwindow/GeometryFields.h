// The geometry fields of the top edit tool bar (width, height, angle, centre X and Y): each
// field's range and validator, the text colour it shows while valid, and the range check that
// turns a field red with the "danger" style class.
#pragma once

#include <QColor>

#include <initializer_list>
#include <vector>

class QLineEdit;
class QObject;

class GeometryFields {
public:
    struct Range {
        QLineEdit* edit;
        double minimum;
        double maximum;
        int decimals;
    };
    // Gives each field its "minimum" and "maximum", a width for its longest value and a
    // validator (owned by owner); the fields are checked in this order.
    void setUp(std::initializer_list<Range> ranges, QObject* owner);
    // Takes each field's present text colour as its valid colour (once the style is applied).
    void keepNormalColours();
    // Every field in its valid colour, without the danger class (nothing is shown to check).
    void showAllValid();
    // Range-checks every field.
    void verifyAll();
    // Red text and the "danger" style class when the text is not a number or lies outside the
    // field's "minimum"/"maximum"; true when valid.
    static bool verify(QLineEdit& edit, QColor normal);

private:
    struct Field {
        QLineEdit* edit;
        QColor normal;
    };
    std::vector<Field> m_fields;
};
