// A group of shapes treated as one: transforms, pen and bounds reach every member.
#pragma once

#include "shape/shapeList.h"

class GroupEntity : public ShapeEntity {
public:
    explicit GroupEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapeGroup, shapeName) {}
    GroupEntity(const ShapeList& shapes, const std::string& shapeName);

    bool assign(const ShapeEntity& other) override;
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override;
    // A group fills when one of its members can; the fill covers the fillable members.
    bool canFill() const override;
    bool isSupportDs() const override;
    void setPenNo(uint8_t pen) override;
    void transform(const Matrix2d& m) override;
    bool hitTest(double x, double y, double tolerance) const override;
    // The members' paths, then the group's own fill (before them when the edge comes
    // after the fill).
    SdkError generateLogicPath() override;
    // The outlines of the fillable members.
    SdkError getOutline(PathsF2d& out) const override;
    // A group of the members converted; members without that form (or already of that
    // kind) are copied. Nothing when no member converts.
    std::shared_ptr<ShapeEntity> toBezier(int& code) const override;
    std::shared_ptr<ShapeEntity> toPolyline(int& code) const override;
    // United: one contour around all members; otherwise each member's own, in order.
    SdkError getContour(bool united, double distance, PathsF2d& out) const override;

    const ShapeList& getShapes() const { return m_children; }
    void setShapes(const ShapeList& shapes);
    // Takes the list itself: an importer's list of a hundred thousand shapes is not copied.
    void setShapes(ShapeList&& shapes);
    void clearSubShape();
    bool isChildrenChanged() const { return m_childrenChanged; }

protected:
    SdkError buildPath(PathsF2d&) const override { return 0; }
    // The members' paths (as they are now) around the group's own fill.
    void gatherLogicPath() const override;
    // The members carry every transform; the group's own matrix stays as it is.
    bool bakeTransform(const Matrix2d&) override { return true; }
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    std::shared_ptr<ShapeEntity> convertMembers(ShapeType kind, int& code) const;

    ShapeList m_children;
    mutable MultiPathsF2d m_fillPath;  // the group's own fill, from generation until gathered
    bool m_gatherFillFirst = true;     // the fill's place at generation
    bool m_childrenChanged = true;
};
