// Where the foundation takes its screen measurements from: the primary screen's size and dots
// per inch, and the laid-out size of a styled label. Tests install a probe of their own.
#pragma once

#include <QSize>
#include <QString>

namespace ternvale {

class ScreenProbe {
public:
    virtual ~ScreenProbe();

    // Primary screen size in device-independent pixels.
    virtual QSize screenSize() const;
    virtual qreal logicalDotsPerInch() const;
    virtual qreal logicalDotsPerInchX() const;
    virtual qreal logicalDotsPerInchY() const;
    virtual qreal devicePixelRatio() const;
    // Logical dots per inch times the device pixel ratio of the primary screen as its platform
    // reports them, before the toolkit's high-DPI scaling (which, once on, reports a base DPI
    // and a rounded factor instead): the same figure whether scaling is on or not.
    virtual qreal displayDotsPerInch() const;

    // Size of a label showing `text` with the style sheet, laid out in an off-screen tool window.
    virtual QSize measureLabel(const QString& styleSheet, const QString& text) const;

    // The probe in use (the real screen unless one was installed).
    static const ScreenProbe& current();
    // Installs `probe` (null: back to the real screen) and forgets every value measured so far
    // (display ratio, font model, em height, dots per inch), so that they are taken anew.
    // The caller keeps ownership.
    static void install(const ScreenProbe* probe);
};

}  // namespace ternvale
