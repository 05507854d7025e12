// The base of every document shape: identity data read directly by callers (kind, name,
// pen, flags, bounds), the settings every kind carries (transform, fill, data record,
// array, property bag), the change notifications, the marking path and the transforms.
#pragma once

#include "param/arrayParam.h"
#include "param/bezierPaths.h"
#include "param/dataRecordParam.h"
#include "param/fillParam.h"
#include "param/matrix.h"
#include "param/seriObject.h"
#include "param/shapePath.h"
#include "shape/heapValue.h"
#include "shape/shapeType.h"
#include "utils/sdkError.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Curves are flattened so that no point of a chord lies further than this from the true
// curve (millimetres): one micrometre, below what a galvo scanner resolves.
constexpr double kShapeFlattenTolerance = 0.001;
// Lengths and angles closer than this are the same (millimetres or degrees).
constexpr double kShapeTolerance = 0.0001;

class ShapeEntity {
public:
    static constexpr uint8_t kFlagSelected = 0x01;

    ShapeEntity(ShapeType kind, const std::string& shapeName);
    virtual ~ShapeEntity() = default;

    // Takes over the content of a shape of the same kind, keeping this object (and so its
    // place in every list that holds it). False, with nothing changed, for another kind.
    virtual bool assign(const ShapeEntity& other) = 0;
    // An independent copy; keepSelected false gives a copy that is not selected.
    virtual std::shared_ptr<ShapeEntity> clone(bool keepSelected) const = 0;
    // Whether the shape has marking geometry (port actions, delays and axis moves have none).
    virtual bool isRealShape() const { return true; }
    // Whether a hatch fill applies (closed outlines).
    virtual bool canFill() const { return false; }
    // Whether the shape carries variable data sources (text carriers only).
    virtual bool isSupportDs() const { return false; }
    // The centre of the bounds (the origin for a shape without bounds).
    virtual PointF2d referencePoint() const;
    virtual void setPenNo(uint8_t pen);

    // Change notifications: content, path geometry and bounds. Callers pass true before
    // they store a changed value; generateLogicPath clears them.
    virtual void markChanged(bool changed);
    virtual void markPathChanged(bool changed);
    virtual void markRangeChanged(bool changed);
    bool isChanged() const { return m_changed; }
    bool isPathChanged() const { return m_pathChanged; }
    bool isRangeChanged() const { return m_rangeChanged; }

    // The transform from the shape's own frame to the document.
    virtual Matrix2d getMatrix() const { return m_matrix; }
    virtual void setMatrix(const Matrix2d& m);
    virtual FillParam getFillParam() const { return m_settings->fill; }
    virtual void setFillParam(const FillParam& fill);
    virtual DataRecordParam getDataRecordParam() const { return m_settings->dataRecord; }
    virtual void setDataRecordParam(const DataRecordParam& record);
    virtual ArrayParam getArrayParam() const { return m_settings->array; }
    virtual void setArrayParam(const ArrayParam& array);
    // Whether both shapes hold one block of fill, data record and array settings: copies
    // share it until either changes it.
    bool sharesSettingsWith(const ShapeEntity& other) const { return m_settings == other.m_settings; }
    // Variable-data sources and text belong to text carriers; other kinds refuse them.
    virtual SdkError setDsIdList(const std::vector<std::string>& ids);
    virtual std::vector<std::string> getDsIdList() const { return {}; }
    // The variable-data switch: whether the text is taken from the data sources.
    virtual bool dsEnabled() const { return false; }
    virtual std::wstring getText() const { return std::wstring(); }
    virtual SdkError setText(const std::wstring& text);

    // The marking path as last generated (document coordinates, one path group per pen).
    virtual void getLogicPath(MultiPathsF2d& out) const;
    const MultiPathsF2d& logicPath() const {
        if (m_logicPathPending.get()) gatherLogicPath();
        return m_logicPath;
    }
    // Rebuilds the marking path and the bounds when the geometry changed; 0 or the failure.
    // With a fill (closed shapes), the fill's lines follow from the outline.
    virtual SdkError generateLogicPath();
    // The outline in document coordinates, before any fill.
    virtual SdkError getOutline(PathsF2d& out) const;
    SdkError regenerate() { return generateLogicPath(); }

    // Transforms about a centre (cx, cy). They take effect on the marking path and the
    // bounds at once; curves are flattened again by the next generateLogicPath.
    void translate(double dx, double dy);
    void scale(double cx, double cy, double sx, double sy);
    void rotate(double cx, double cy, double sinValue, double cosValue);
    void shear(double cx, double cy, double kx, double ky);
    virtual void transform(const Matrix2d& m);

    // A width x height grey picture of the shape (8-bit, rows from the top, black on white)
    // for thumbnails: the marking path fitted into the picture, filled where it can be.
    virtual SdkError drawToImage(uint32_t width, uint32_t height, std::vector<uint8_t>& pixels) const;

    // The shape as a Bezier curve or as a polyline of the same outline, in document
    // coordinates, with this shape's name, pen and settings; a new shape, this one stays as
    // it is. Nothing, with code set, for a shape that has no such form (no path of two
    // points or more, a picture).
    virtual std::shared_ptr<ShapeEntity> toBezier(int& code) const;
    virtual std::shared_ptr<ShapeEntity> toPolyline(int& code) const;
    // Appends the contour at distance around the shape to out, as closed paths with round
    // corners: the area of its closed outlines (even-odd) grown by distance, shrunk when it
    // is negative, united with a band of that half-width around its open paths. A shape of
    // several parts (a group) gives one contour around them all when united, one per part
    // otherwise. kIllegalParam for a distance or point that is not finite, kOutOfRange for
    // coordinates beyond the reach of the path operations.
    virtual SdkError getContour(bool united, double distance, PathsF2d& out) const;

    // Whether (x, y) lies within tolerance of the marking path, or inside a closed one.
    virtual bool hitTest(double x, double y, double tolerance) const;
    bool isSelected() const { return (flags & kFlagSelected) != 0; }
    void setSelected(bool on);

    // The stored form: the common fields, then the kind's own (loadData/saveData).
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;

    // Read directly by callers; generateLogicPath keeps range up to date. The kind, pen and
    // flags, read directly too, are declared last (below).
    std::string name;
    RectF2d range;
    double angle = 0.0;  // degrees turned by rotate, for display
    Variant property;

    static RectF2d boundsOf(const MultiPathsF2d& paths);
    // The rectangle around both; an empty one counts for nothing.
    static RectF2d uniteRects(const RectF2d& a, const RectF2d& b);

protected:
    // The assignment and copy every kind shares: only a shape of the same class is taken.
    template <class T>
    static bool assignAs(T& self, const ShapeEntity& other) {
        const T* from = dynamic_cast<const T*>(&other);
        if (from == nullptr) return false;
        if (from != &self) self = *from;
        return true;
    }
    template <class T>
    static std::shared_ptr<ShapeEntity> cloneAs(const T& self, bool keepSelected) {
        auto copy = std::make_shared<T>(self);
        if (!keepSelected) copy->setSelected(false);
        return copy;
    }

    ShapeEntity(const ShapeEntity&) = default;
    ShapeEntity& operator=(const ShapeEntity&) = default;

    // A point list under key: an array of {"x", "y"} objects, read all or nothing.
    static SdkError getPoints(const SeriObject& obj, const char* key, PathF2d& out);
    static SdkError setPoints(SeriObject& obj, const char* key, const PathF2d& in);
    static void mapPoint(const Matrix2d& m, double& x, double& y) {
        const double px = x;
        x = m.m11 * px + m.m21 * y + m.dx;
        y = m.m12 * px + m.m22 * y + m.dy;
    }
    // The flattening tolerance in the shape's own frame, so that the tolerance holds after
    // the matrix has scaled the outline.
    double localTolerance() const;
    // The outline in the shape's own frame; the base applies the matrix and the pen.
    virtual SdkError buildPath(PathsF2d& out) const = 0;
    // The Bezier runs of toBezier (document coordinates) and whether they are closed; the
    // base turns each outline path into straight segments, curved kinds give their curves.
    virtual SdkError bezierForm(BezierPaths& runs, bool& closed) const;
    // What getContour grows: the outline, and for codes their readable line too.
    virtual SdkError contourSource(PathsF2d& out) const { return getOutline(out); }
    // Hands this shape's name, pen, flags and settings to a shape made from it.
    void giveSettingsTo(ShapeEntity& made) const;
    // Kinds that hold plain points move the points themselves and keep the matrix identity.
    virtual bool bakeTransform(const Matrix2d& m) { return false; }
    virtual SdkError loadData(const SeriObject& obj) = 0;
    virtual SdkError saveData(SeriObject& obj) const = 0;

    // The settings that copies of a shape almost never change, held in one block that the
    // copies share: a copy costs a count, not half a kilobyte of fresh memory, and no copies
    // of their variants. The block is never changed once shared; a writer edits its own copy.
    struct Settings {
        FillParam fill;
        DataRecordParam dataRecord;
        ArrayParam array;
    };
    const FillParam& fillSettings() const { return m_settings->fill; }
    // Gives this shape a block of its own, edited by edit(Settings&) before it is put in place.
    template <class Edit>
    void editSettings(Edit edit) {
        auto own = std::make_shared<Settings>(*m_settings);
        edit(*own);
        m_settings = std::move(own);
    }

    // Held on the heap only when it is not the identity: most shapes are never transformed.
    HeapValue<Matrix2d> m_matrix;
    // Never null; each new shape builds its own from the current defaults.
    std::shared_ptr<const Settings> m_settings;
    // Kinds whose marking path is a copy of others' (groups) gather it when it is first
    // asked for after a generation, not at the generation itself: most of it is never read.
    virtual void gatherLogicPath() const {}
    // A flag that threads may read while one sets it; copied by value with its shape.
    class PendingFlag {
    public:
        PendingFlag() = default;
        PendingFlag(const PendingFlag& o) : m_value(o.get()) {}
        PendingFlag& operator=(const PendingFlag& o) {
            set(o.get());
            return *this;
        }
        bool get() const { return m_value.load(std::memory_order_acquire); }
        void set(bool on) { m_value.store(on, std::memory_order_release); }

    private:
        std::atomic<bool> m_value{false};
    };

    mutable MultiPathsF2d m_logicPath;
    mutable PendingFlag m_logicPathPending;  // m_logicPath is still to be gathered
    bool m_changed = true;
    bool m_pathChanged = true;
    bool m_rangeChanged = true;

public:
    // The small fields close the object and share one word: a layer imported as a hundred
    // thousand shapes pays for every byte of padding, and a kind's own small fields may
    // take the room left after them.
    ShapeType type;
    uint8_t penNo = 0;
    uint8_t flags = 0;
};

// Sets a double field and raises the change notifications only for a change of at least
// kShapeTolerance; whether it changed.
bool setShapeValue(ShapeEntity& shape, double& field, double value);
