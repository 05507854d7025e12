// One DXF import: the receiver of dxflib's callbacks, which turns what the reader reports into
// shapes. The result is a group with one group per layer (named after it, pens 0, 1, 2, ...
// in the order layers are first drawn on); blocks are expanded where they are inserted.
// Layers, blocks and inserts live in dxfAdapter.cpp, geometry in dxfGeometry.cpp and text in
// dxfText.cpp.
#pragma once

#include "dxfload/dxfGroupFill.h"
#include "param/nurbsSegment.h"
#include "shape/fontEntity.h"
#include "shape/groupEntity.h"
#include "shape/importSupport.h"
#include "utils/warmHeapRoom.h"

#include <dxflib/dl_creationadapter.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TextEntity;

// What one drawing may make: beyond these the import is refused with kTooManyItems, so that
// a hostile file (a count of billions, blocks inserting each other a thousandfold) gets a
// code instead of all memory.
struct DxfLimits {
    size_t maxPoints = size_t(1) << 24;  // points of paths, control points, and what inserts copy
    size_t maxShapes = size_t(1) << 20;  // shapes, inserted copies included, and insert expansions
    size_t maxInsertDepth = 64;          // blocks inserted within blocks
};

class dxfAdapter : public DL_CreationAdapter {
public:
    using Limits = DxfLimits;

    struct tagLayerInfo {
        int32_t flags = 0;  // group 70
        bool off = false;   // the layer's colour number is negative
    };
    struct tagBlockInfo {
        std::string name;
        int32_t flags = 0;
        double base[3] = {0, 0, 0};
        std::shared_ptr<dxfGroupFill> group;   // made with the definition's first shape
        std::vector<DL_InsertData> inserts;    // inserts within the definition, in file order
        size_t points = 0, shapes = 0;         // what one copy of the group holds (once counted)
        bool counted = false;
    };
    // The spline being collected.
    struct splineData {
        uint8_t flags = 0;  // bit 0: closed
        PathConcept<NURBSControlPoint> ctrlPoints;
        bool ctrlFlag = true;
        std::vector<PointF2d> fitPoints;
        bool fitFlag = true;
        PointF2d startTangent, endTangent;  // (0, 0) when the drawing gives none
        std::vector<double> knots;
        uint32_t degree = 0;
        uint64_t nCtrl = 0, nFit = 0, nKnots = 0;

        // Starts a spline: what an earlier one left is dropped.
        void reset(uint64_t ctrl, uint64_t fit, uint64_t knotCount, uint32_t deg);
        void addCtrlPoint(const DL_ControlPointData& data) { ctrlPoints.push_back({data.x, data.y, data.w}); }
        void addFitPoint(const DL_FitPointData& data) { fitPoints.emplace_back(data.x, data.y); }
        void addknot(const DL_KnotData& data) { knots.push_back(data.k); }
        // The NURBS shape "new shape"; the control points and knots move into it.
        std::shared_ptr<ShapeEntity> finishSetting();
    };

    explicit dxfAdapter(std::string fontFile, const Limits& limits = Limits());
    ~dxfAdapter() override = default;

    // Reads the file into a group: target's when it is a group, else a new group "new shape".
    // 0, the file's opening code, kOutOfRange for a file of 2 GB or more, kTooManyItems past
    // the limits, kParserFailed for a block that inserts itself or a file dxflib refuses,
    // kNoMemory, or the code of a shape whose geometry cannot be built. On failure the target
    // is untouched and the adapter holds no group.
    SdkError parser(const std::string& filePath, const std::shared_ptr<ShapeEntity>& target);
    const std::shared_ptr<GroupEntity>& group() const { return m_result; }

    // Reads a drawing's bytes (any code page) into the root group's layer groups: 0 or a code
    // as parser gives it. Nothing is generated.
    SdkError read(const char* data, size_t length);
    const std::shared_ptr<GroupEntity>& rootGroup() const { return m_rootGroup; }

    // dxflib's callbacks.
    void endSection() override;
    void addLayer(const DL_LayerData& data) override;
    void addLinetype(const DL_LinetypeData&) override { m_entityState = kStateNone; }
    void addLinetypeDash(double) override { m_entityState = kStateNone; }
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addTextStyle(const DL_StyleData& data) override;
    void addPoint(const DL_PointData& data) override;
    void addLine(const DL_LineData& data) override;
    void addXLine(const DL_XLineData& data) override;
    void addRay(const DL_RayData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addFitPoint(const DL_FitPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    void addInsert(const DL_InsertData& data) override;
    void addTrace(const DL_TraceData&) override { m_entityState = kStateNone; }
    void add3dFace(const DL_3dFaceData&) override { m_entityState = kStateNone; }
    void addSolid(const DL_SolidData& data) override;
    void addMText(const DL_MTextData& data) override;
    void addMTextChunk(const std::string& text) override;
    void addText(const DL_TextData& data) override;
    void addArcAlignedText(const DL_ArcAlignedTextData& data) override;
    void addAttribute(const DL_AttributeData&) override { m_entityState = kStateNone; }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { m_entityState = kStateNone; }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { m_entityState = kStateNone; }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { m_entityState = kStateNone; }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { m_entityState = kStateNone; }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { m_entityState = kStateNone; }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { m_entityState = kStateNone; }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { m_entityState = kStateNone; }
    void addLeader(const DL_LeaderData&) override { m_entityState = kStateNone; }
    void addLeaderVertex(const DL_LeaderVertexData&) override {}
    void addHatch(const DL_HatchData&) override { m_entityState = kStateHatch; }
    void addHatchLoop(const DL_HatchLoopData&) override {}
    void addHatchEdge(const DL_HatchEdgeData&) override {}
    void addImage(const DL_ImageData& data) override;
    void linkImage(const DL_ImageDefData& data) override;
    void addXRecord(const std::string&) override { m_entityState = kStateNone; }
    void addXRecordString(int, const std::string&) override { m_entityState = kStateNone; }
    void addXRecordReal(int, double) override { m_entityState = kStateNone; }
    void addXRecordInt(int, int) override { m_entityState = kStateNone; }
    void addXRecordBool(int, bool) override { m_entityState = kStateNone; }
    void addDictionary(const DL_DictionaryData&) override { m_entityState = kStateNone; }
    void addDictionaryEntry(const DL_DictionaryEntryData&) override { m_entityState = kStateNone; }
    void addXDataString(int code, const std::string& value) override;
    void setVariableInt(const std::string& key, int value, int code) override;
    void endEntity() override;

    // The group that takes an entity of the layer: the block being defined, or the layer's
    // group (made on first use). Null when the entity is dropped (hidden layer, unknown block).
    dxfGroupFill* findLayerGroup(const std::string& layer);
    // Appends to out the shapes one insert places, transformed; 0, kParserFailed for a block
    // that inserts itself, kTooManyItems past the limits.
    SdkError getShapeListInInsert(const DL_InsertData& insert, ShapeList& out);

    // Lines and outlines of a group collect in the polyline that ends it; a path that starts
    // where the last one ends continues it.
    void addPolylineShape(dxfGroupFill* group, const PointF2d& p1, const PointF2d& p2);
    void addPolylineShape(dxfGroupFill* group, PathF2d&& path);
    void finishAddPolylineEntity();
    void finishAddSplineEntity();

    // Text helpers (dxfText.cpp). The font code of a text ("\fArial|b0;", "\Ftxt.shx;"): false
    // when it has none.
    static bool getFontName(const std::string& text, std::string& fontName, bool& isShx);
    std::shared_ptr<FontEntity> getFontByStyle(std::string fontName, const std::string& styleName, bool isShx);
    // Removes or converts the formatting codes of a text; in and out may be the same object.
    static bool replaceCtlCode(const std::string& in, std::string& out);
    static std::string repalceAllString(const std::string& text, const std::string& from, const std::string& to);
    // Style names as they are looked up: empty and any case of "STANDARD" give "STANDARD".
    static std::string normalisedStyle(const std::string& style);

    // Millimetres per drawing unit, from $INSUNITS (1 when the drawing does not say).
    double unitScale() const { return m_unitScale; }

    // Entity states.
    static constexpr int32_t kStatePolyline = 1;
    static constexpr int32_t kStateSpline = 2;
    static constexpr int32_t kStateVertices = 3;
    static constexpr int32_t kStateTextStyle = 4;
    static constexpr int32_t kStateHatch = 5;
    static constexpr int32_t kStateNone = 6;

private:
    SdkError expandInsert(const DL_InsertData& insert, ShapeList& out, std::vector<const tagBlockInfo*>& active);
    void countBlock(tagBlockInfo& block);
    // Appends a shape to a group, counted against the limits; false (shape dropped) past them.
    bool appendShape(dxfGroupFill* group, std::shared_ptr<ShapeEntity> shape);
    bool takePoints(size_t n);
    void fail(SdkError code);
    bool layerHidden(const std::string& layer);
    // Text placement: the anchor of the shape's bounds on point, then scaled and turned about it.
    static void placeText(ShapeEntity& shape, uint8_t anchorType, const PointF2d& point, double angle, double sx,
                          double sy);
    // A text record's text as it is shown (codes done, trailing blanks gone), the font its
    // codes name and its style: false when nothing is left to show.
    struct TextSource {
        std::string text, fontName, style;
        bool isShx = false;
    };
    static bool prepareText(const std::string& raw, const std::string& style, TextSource& out);
    // A text shape "new shape" with the source's font and text and the pen, generated (the code
    // in generated); null when none can be made.
    std::shared_ptr<TextEntity> makeText(const TextSource& source, bool isShx, uint8_t pen, SdkError& generated);
    void addTextShape(dxfGroupFill* group, std::shared_ptr<ShapeEntity> text);

    std::shared_ptr<GroupEntity> m_rootGroup;
    uint8_t m_polyFlags = 0;
    PathF2d m_path;
    splineData m_spline;
    int32_t m_entityState = kStateNone;
    std::unordered_map<std::string, tagBlockInfo> m_blockInfo;
    std::string m_curBlockName;
    std::string m_styleFontName;
    std::string m_mtextChunks;
    std::shared_ptr<FontEntity> m_textFont;
    std::shared_ptr<FontEntity> m_shxFont;
    std::unordered_map<std::string, tagLayerInfo> m_layerInfo;
    std::map<std::string, DL_StyleData> m_textStyles;
    std::vector<DL_VertexData> m_vecVerTex;

    // Layer groups in the order they were made, and by name.
    std::vector<std::unique_ptr<dxfGroupFill>> m_layers;
    std::unordered_map<std::string, dxfGroupFill*> m_layerByName;
    // The last lookup, asked again by most entities in a row.
    std::string m_lastLayer;
    dxfGroupFill* m_lastGroup = nullptr;
    bool m_lastValid = false;

    Limits m_limits;
    importer::PointBudget m_points;
    importer::PointBudget m_shapes;
    SdkError m_failure = 0;
    double m_unitScale = 1.0;
    std::shared_ptr<GroupEntity> m_result;
    // A drawing of a million lines writes as many small point blocks into fresh heap: it is
    // faulted in ahead, room by room.
    utils::WarmHeapRoom m_room;
    size_t m_copiedPoints = 0;  // points of polylines whose marking paths will be copies
};
