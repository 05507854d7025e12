// Conversion between typographic points and pixels of the primary screen.
#include "PtForPx.h"

#include "ScreenProbe.h"

#include <QDebug>

namespace ternvale {

// Shared cache that Init fills in one go. Zero means not measured yet, which is what the
// conversions test for, and ScreenProbe::install puts the zeros back so that the next conversion
// measures the new probe.
double PtForPx::dpiVal = 0;
double PtForPx::dpiValX = 0;
double PtForPx::dpiValY = 0;

void PtForPx::Init()
{
    const ScreenProbe& probe = ScreenProbe::current();
    dpiVal = probe.logicalDotsPerInch();
    dpiValX = probe.logicalDotsPerInchX();
    dpiValY = probe.logicalDotsPerInchY();
    qDebug() << "logicalDotsPerInch:" << dpiVal << ", logicalDotsPerInchX: " << dpiValX
             << ", logicalDotsPerInchY: " << dpiValY;
}

int PtForPx::GetPxVal(double pt)
{
    if (dpiVal == 0)
        Init();
    // At 96 dots per inch, 10 pt is 13.33 pixels and returns 13.
    return static_cast<int>(pt / 72 * dpiVal);
}

int PtForPx::GetPxValX(double pt)
{
    if (dpiVal == 0)
        Init();
    return static_cast<int>(pt / 72 * dpiValX);
}

int PtForPx::GetPxValY(double pt)
{
    if (dpiVal == 0)
        Init();
    return static_cast<int>(pt / 72 * dpiValY);
}

double PtForPx::GetPtVal(int px)
{
    if (dpiVal == 0)
        Init();
    // Keeps the fraction: at 96 dots per inch, 13 px gives 9.75 pt, not the 10 pt that GetPxVal
    // turned into 13.
    return px * 72 / dpiVal;
}

double PtForPx::GetPtValX(int px)
{
    if (dpiValX == 0)
        Init();
    return px * 72 / dpiValX;
}

double PtForPx::GetPtValY(int px)
{
    if (dpiValY == 0)
        Init();
    return px * 72 / dpiValY;
}

}  // namespace ternvale
