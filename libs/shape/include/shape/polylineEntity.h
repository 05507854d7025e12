// Free line paths: a path group (one or more point lists) and a closed flag.
#pragma once

#include "shape/shapeEntity.h"

class PolylineEntity : public ShapeEntity {
public:
    explicit PolylineEntity(const std::string& shapeName = std::string(), ShapeType kind = kShapePolyline)
        : ShapeEntity(kind, shapeName), m_closed(false), m_pathsInLogicPath(false) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override;

    const PathsF2d& paths() const { return m_pathsInLogicPath ? m_logicPath.front() : m_paths.get(); }
    // Marks the paths changed, then takes the new ones.
    void changePaths(PathsF2d paths);
    // Closed: every path of three or more points is marked back to its first point.
    bool isClosed() const { return m_closed; }
    void setClosed(bool on);

    SdkError generateLogicPath() override;
    void setPenNo(uint8_t pen) override;

protected:
    SdkError buildPath(PathsF2d& out) const override;
    bool bakeTransform(const Matrix2d& m) override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    // Whether the marking path would be the paths exactly: no transform, fill or closing
    // points, and the pen as the paths' own attribute.
    bool marksItsPaths() const;
    // Gives the paths back their own list.
    void keepPathsApart();

    // The flags come first and share one byte, the one left after the base's last fields: a
    // polyline with its shared count is then a heap block of 208 bytes rather than 224, which
    // a layer of a hundred thousand pads pays for each pad.
    bool m_closed : 1;
    // A polyline that marks exactly its paths keeps them once, as its marking path (m_paths
    // is then unset): a layer of a hundred thousand pads would otherwise hold every point twice,
    // and an empty list of paths besides.
    bool m_pathsInLogicPath : 1;
    HeapValue<PathsF2d> m_paths;
};
