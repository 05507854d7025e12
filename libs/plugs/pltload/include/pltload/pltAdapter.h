// Reading HPGL plotter files: pen up and down, absolute and relative plotting and pen
// selection become point paths per pen (40 plotter units to the millimetre); every other
// instruction is passed over. Instructions are separated by ";" or simply follow one another
// (PU0,0PD10,10), as plotters take them.
#pragma once

#include "shape/groupEntity.h"
#include "shape/importSupport.h"

#include <map>
#include <memory>
#include <string>

class pltAdapter {
public:
    // Most points one file may make; a file beyond it is refused.
    static constexpr size_t kMaxPoints = size_t(1) << 24;
    // Most distinct pens one file may select (pen ids keep 8 bits in the end).
    static constexpr size_t kMaxPens = 65536;

    explicit pltAdapter(size_t maxPoints = kMaxPoints) : m_budget(maxPoints) {}
    ~pltAdapter() = default;

    // Reads the file into the group (target's when it is a group, else a new one): 0, the
    // file's opening code, or kTooManyItems; on failure the target is untouched and the
    // adapter holds no group.
    SdkError parser(const std::string& filePath, const std::shared_ptr<ShapeEntity>& target);
    const std::shared_ptr<GroupEntity>& group() const { return m_group; }

    // Reads the instructions of an HPGL text into the pen paths: 0 or kTooManyItems.
    SdkError read(const char* text, size_t length);
    std::map<int32_t, PathsF2d>& pens() { return m_pens; }

    // The coordinate pairs of one instruction's parameters, absolute or relative to current;
    // current follows every pair, and each pair is appended to path.
    void readPoints(const char* text, size_t length, Point2dConcept<double>& current,
                    PathConcept<Point2dConcept<double>>& path);
    void readPointsRel(const char* text, size_t length, Point2dConcept<double>& current,
                       PathConcept<Point2dConcept<double>>& path);

private:
    void apply(const char* mnemonic, const char* params, size_t length);
    void readPairs(const char* text, size_t length, bool relative, PathF2d& path);
    void plot(const char* params, size_t length, bool relative);
    void selectPen(const char* params, size_t length);

    std::shared_ptr<GroupEntity> m_group;
    std::map<int32_t, PathsF2d> m_pens{{0, PathsF2d()}};
    int32_t m_pen = 0;
    PointF2d m_current;
    bool m_pathOpen = false;
    bool m_relative = false;    // plotting mode set by PA and PR; PU and PD follow it
    char m_labelEnd = '\x03';   // label terminator (DT)
    PathF2d m_scratch;          // pairs read while the pen moves without drawing
    importer::PointBudget m_budget;
    bool m_tooManyPens = false;
};
