/*
 * Places evenly spaced cut lines across a range and turns a list of cuts into the widths between
 * them. The two functions are independent: divisionSteps() accepts lines from cutLinePositions()
 * or any edited list, since it filters, sorts and removes duplicates itself. Both clear their
 * output first, so an early return leaves it empty.
 */
#include "splitCutLines.h"

#include <algorithm>
#include <functional>

namespace axismark {

bool cutLinePositions(int direction, float step, const QRectF& range, std::vector<float>& out)
{
    out.clear();
    // An unknown direction counts as nothing to divide, not as a bad step: no lines, but true.
    if (direction != 0 && direction != 1)
        return true;
    const float left = static_cast<float>(range.x());
    const float top = static_cast<float>(range.y());
    const float width = static_cast<float>(range.width());
    const float height = static_cast<float>(range.height());
    // Written as a negation so that a NaN step is refused too.
    if (!(step > 0.0f))
        return false;
    const float extent = direction == 0 ? width : height;
    // Checked before the loops, which could otherwise run on for a step too small to change p in
    // single precision.
    if (extent / step > static_cast<float>(kMaxCutLines))
        return false;
    if (direction == 1) {
        for (float p = top - step; p > top - height; p = p - step)
            out.push_back(p);
    } else {
        // The strict comparison keeps the far edge out: left 0, width 20 and step 10 give one line
        // at 10.
        for (float p = left + step; p < left + width; p = p + step)
            out.push_back(p);
    }
    return true;
}

void divisionSteps(int direction, std::vector<float> cuts, const QRectF& range, std::vector<float>& steps)
{
    steps.clear();
    float low = 0.0f;
    float high = 0.0f;
    if (direction == 1) {
        high = static_cast<float>(range.y());
        low = static_cast<float>(range.y()) - static_cast<float>(range.height());
    } else if (direction == 0) {
        low = static_cast<float>(range.x());
        high = static_cast<float>(range.x()) + static_cast<float>(range.width());
    }
    // For any direction but 0 and 1, low and high are both 0, so every cut is dropped and no steps
    // result.
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [&](float c) { return !(low < c && c < high); }),
               cuts.end());
    if (cuts.empty())
        return;
    if (direction == 1)
        std::sort(cuts.begin(), cuts.end(), std::greater<float>());
    else
        std::sort(cuts.begin(), cuts.end());
    // unique() removes adjacent equals, so the sort has to come first.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // n cuts give n + 1 steps that together span the range. With top 30 and height 30, cuts 25 and
    // 5 give 5, 20 and 5.
    if (direction == 1) {
        steps.push_back(high - cuts.front());
        for (size_t i = 1; i < cuts.size(); ++i)
            steps.push_back(cuts[i - 1] - cuts[i]);
        steps.push_back(cuts.back() - low);
    } else {
        steps.push_back(cuts.front() - low);
        for (size_t i = 1; i < cuts.size(); ++i)
            steps.push_back(cuts[i] - cuts[i - 1]);
        steps.push_back(high - cuts.back());
    }
}

}  // namespace axismark
