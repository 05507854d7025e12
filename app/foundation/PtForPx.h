// Conversion between typographic points and pixels of the primary screen.
#pragma once

namespace ternvale {

class PtForPx {
public:
    // Reads the primary screen's logical dots per inch (overall, horizontal, vertical).
    static void Init();

    // pt / 72 x dots per inch, truncated towards zero.
    static int GetPxVal(double pt);
    static int GetPxValX(double pt);
    static int GetPxValY(double pt);
    // px x 72 / dots per inch.
    static double GetPtVal(int px);
    static double GetPtValX(int px);
    static double GetPtValY(int px);

    // 0 until Init has run.
    static double dpiVal;
    static double dpiValX;
    static double dpiValY;
};

}  // namespace ternvale
