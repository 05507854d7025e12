// What the importer plug-ins share of building their result: the group an import fills,
// one polyline per pen, file-type matching and a ceiling on what one file may make.
#pragma once

#include "shape/groupEntity.h"
#include "utils/fileExtension.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The signed sweep in degrees from angle start to angle end (degrees), as the arc words of
// plotter and machine files mean it: positive counter-clockwise, negative clockwise,
// magnitude in (0, 360]; equal angles make a full circle.
double GetSweepAngle(double start, double end, bool clockwise);

namespace importer {

// The group an import fills: target when it holds a group (shared, not copied), otherwise a
// new group "new shape"; a target of another kind is left alone.
std::shared_ptr<GroupEntity> targetGroup(const std::shared_ptr<ShapeEntity>& target);

// Names the group after the file and makes shapes its children (null entries dropped),
// replacing what it held; the children-changed flag is raised.
void fillGroup(GroupEntity& group, const std::string& filePath, ShapeList shapes);

// One polyline per pen that drew something, in ascending pen order: named "pen " and the pen
// number, pen id the number's low 8 bits, the pen's paths moved into it.
ShapeList penPolylines(std::map<int32_t, PathsF2d>& pens);

// Whether fileName matches one of the wildcards of pattern ("*.plt;*.hgl"); the comparison
// ignores ASCII case, since the same types come as "part.NCF" and "part.ncf".
bool matchesFileType(const std::string& pattern, const std::string& fileName);

// Counts the points one import makes against a ceiling, so that a hostile file is answered
// with a code instead of taking all memory.
class PointBudget {
public:
    explicit PointBudget(size_t limit) : m_left(limit) {}
    // False (and exhausted from then on) when n more points pass the ceiling.
    bool take(size_t n) {
        if (n > m_left) {
            m_exhausted = true;
            return false;
        }
        m_left -= n;
        return true;
    }
    bool exhausted() const { return m_exhausted; }
    size_t left() const { return m_left; }

private:
    size_t m_left;
    bool m_exhausted = false;
};

}  // namespace importer
