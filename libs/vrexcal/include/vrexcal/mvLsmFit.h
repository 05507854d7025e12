// Ordinary least-squares fitter for the small polynomial fits of the calibration points.
#pragma once

#include <cstdint>
#include <vector>

namespace vrexcal {

class CMvLsmFit {
public:
    static constexpr int kMaxTerms = 20;
    static constexpr int kMaxSamples = 40;

    CMvLsmFit();

    // terms is sample-major: the n terms of sample 0, then those of sample 1, ...; n = terms / values.
    // Sizes outside 1..kMaxSamples samples or 1..kMaxTerms terms leave the fitter empty, so OLS refuses.
    void init(std::vector<double> terms, std::vector<double> values);

    // Solves the normal equations; the coefficients go to solution[1..nTerms]. False, with solution
    // unchanged, when the fitter is empty, has fewer samples than terms, or the result is not finite.
    bool OLS();

    // 1-based like the fits that fill them; row and column 0 are not used.
    double design[kMaxSamples + 1][kMaxTerms + 1];
    double obs[kMaxSamples + 1];
    double solution[kMaxTerms + 1];
    int32_t nSamples = 0;
    int32_t nTerms = 0;
};

}  // namespace vrexcal
