// The SDK's document: the doc library's document over a content with a pen table, an
// identity the document manager finds it by, and the operations the application edits it
// with: creating and importing shapes with default names and pen values, editing, the
// marking-order sort, selection, and the fitting of shapes loaded again from their files.
// A QovDoc always lives in a std::shared_ptr (copies, groups and re-imports take it from
// the document itself).
#pragma once

#include "datafeed/datafeedEntity.h"
#include "doc/document.h"
#include "param/arrayParam.h"
#include "param/fillParam.h"
#include "qovlink/dyLoad.h"
#include "qovlink/qovDocContent.h"
#include "utils/uuid.h"

#include <memory>
#include <string>

namespace utils {
class Image;
}

class QovDoc : public DocEntity, public utils::Uuid {
public:
    // Asked before a picture larger than the galvo field is imported, with the picture's
    // width and height; 1 shrinks the picture into the field.
    using OversizePrompt = int (*)(void* context, int width, int height);
    // New drawings (the pencil) are shrunk to this size at most.
    static constexpr double kMaxDrawingSize = 100.0;
    // Ends of paths closer than this are joined by the dynamic load.
    static constexpr double kJoinDistance = 0.02;

    QovDoc();
    ~QovDoc() override;

    OversizePrompt oversizePrompt = nullptr;

    // ---- The document. Paths are wide texts (UTF-8 on disk).
    // DocEntity::open; after a successful open every shape's name is registered with the
    // default-name registry.
    SdkError open(const wchar_t* path);
    SdkError close();
    SdkError save(SeriOption option);
    SdkError saveAs(const wchar_t* path, SeriOption option);
    std::wstring getFilePathW() const;
    // A changed, never-saved copy titled "<title> copy", at path (null: this document's
    // path); not listed with the document manager. Empty with 0x220001 when none is made.
    std::shared_ptr<QovDoc> clone(const wchar_t* path, SdkError& error);
    // Pen table, default pen and axis values: no lock, no change mark.
    QovPenArray getQovPenArray() const;
    void setQovPenArray(const QovPenArray& pens);
    // Replaces the pen table as one undoable step (kActionPenTable), marks the document changed
    // and announces the history; nothing when the table is the same pen for pen.
    void replacePenTable(const QovPenArray& pens);
    int getDefaultPenId() const;
    void setDefaultPenId(int id);
    void getAxisType(int& type, float& value) const;
    void setAxisType(int type, float value);
    // Routes the data sources' keyboard and database input requests to the clients; run once
    // the data-source library is loaded.
    static void init();

    // ---- Creating and importing. Each returns what it added, empty when nothing was made
    // or adding it failed (logged).
    // A copy of shape, named (a shape without a name gets a default name).
    std::shared_ptr<ShapeEntity> createShape(const ShapeEntity& shape);
    // A new shape of the type with its reference point at position; texts take the first
    // installed outline font.
    std::shared_ptr<ShapeEntity> createShape(ShapeType type, const std::string& name, PointF2d position);
    // A picture "Pencil" of a drawing (one millimetre per pixel), at most kMaxDrawingSize.
    std::shared_ptr<ShapeEntity> createShapeFromImage(std::shared_ptr<utils::Image>& drawing, PointF2d position);
    // A picture file through the picture importers, named after the file. With existing the
    // picture takes existing's place as one undo step, fitted by existing's "DynLoad".
    std::shared_ptr<ShapeEntity> createImage(const wchar_t* path, std::shared_ptr<ShapeEntity> existing,
                                             PointF2d position);
    // A vector file through the vector importers (parameter goes to the importer), its path
    // kept as "FileName". With existing as createImage; position may be null (left where the
    // importer put it).
    std::shared_ptr<ShapeEntity> createVectorGraph(const wchar_t* path, std::shared_ptr<ShapeEntity> existing,
                                                   const wchar_t* parameter, const PointF2d* position);
    // Copies of shapes of source (empty: this document), named "copy(<name>)", with their
    // data sources, centred on centre and added as one step.
    ShapeList copyShape(const ShapeList& shapes, std::shared_ptr<QovDoc> source, PointF2d centre);
    // One such copy, not added.
    std::shared_ptr<ShapeEntity> copyShape(const std::shared_ptr<ShapeEntity>& shape, std::shared_ptr<QovDoc> source);
    // 0x220000 for an index outside the list.
    SdkError delShape(int index);
    // The first shape of that name; 0 when none has it.
    SdkError delShape(const std::string& name);
    using DocEntity::delShape;
    // A data source with a default name, in no document.
    static std::shared_ptr<DatafeedEntity> createDatafeed(DatafeedType type, SdkError& error);

    // ---- Editing; each is one undo step. The doc library's edits of the same name and
    // arguments (offsetShape, removeCross, autoConnect, toBezier, toPolyline, styling,
    // reversePath) are used as they are.
    SdkError toDotted(ShapeList shapes, float dash, float gap);
    SdkError splitText(ShapeList shapes);
    using DocEntity::splitText;
    // The group gets a default name and is selected.
    SdkError createShapeGroup(const ShapeList& shapes, std::shared_ptr<ShapeEntity>& group);
    // With more than one shape and groupFirst: grouped, then the group filled, one step.
    SdkError fillShape(const ShapeList& shapes, FillParam fill, bool groupFirst);
    using DocEntity::fillShape;
    // shapes becomes the new shapes (default names) on success, and stays as it was on failure.
    SdkError arrayShape(ShapeList& shapes, ArrayParam array, bool asParam);
    using DocEntity::arrayShape;
    // The pen of every shape, group member and enabled fill layer; one undo step.
    SdkError setPenId(ShapeList shapes, int pen);
    // Puts the shapes that have marking geometry in marking order along (a, b) with a
    // serpentine turn (shapeOrder.h), as one block where the first of them stood. 0x250000
    // for fewer than two such shapes, 0x230003 when one is not in the document.
    SdkError sortShape(ShapeList& shapes, double a, double b);

    // ---- Selection (the shapes' selected flags) and output paths.
    // 0x220000 for an index outside the list.
    SdkError setShapeSelected(int index, bool selected);
    SdkError setShapeSelected(ShapeList shapes, bool selected);
    // The list becomes the selection; nothing is notified when it already is (same order).
    SdkError selectShape(const ShapeList& shapes);
    // The first shape whose box grown by kPointMargin holds point; extend keeps the rest.
    SdkError selectShape(PointF2d point, bool extend);
    // The shapes whose box lies inside rect grown by kRectMargin.
    SdkError selectShape(RectF2d rect);
    bool isPtOnShape(PointF2d point, std::shared_ptr<ShapeEntity>& found, double tolerance) const;
    // The output path of the shape as the marking uses it (the shape-output cache's copy
    // while a device marks it); empty for nothing or a shape without output.
    static MultiPathsF2d getShapeLogicPath(std::shared_ptr<ShapeEntity> shape);
    static bool hasCacheShape(std::shared_ptr<ShapeEntity> shape);
    static constexpr double kPointMargin = 0.2;
    static constexpr double kRectMargin = 0.1;

    // ---- Dynamic load: fits shape into rect by settings and stores them as its "DynLoad".
    // A shape of this document changes as one undo step. Always 0.
    SdkError doDyload(std::shared_ptr<ShapeEntity> shape, DyLoad settings, RectF2d rect);

    QovDocContent& qovContent() { return static_cast<QovDocContent&>(content()); }
    const QovDocContent& qovContent() const { return static_cast<const QovDocContent&>(content()); }

private:
    std::shared_ptr<QovDoc> self() { return std::static_pointer_cast<QovDoc>(shared_from_this()); }
    // Writes "Power", "Times", "Speed", "LightId" and "SpeedPer" of the default pen (fixed
    // values when the default pen is not in the table).
    void writePenValues(Variant& property) const;
    // addShape of one shape, or editShape of existing by it inside one undo step together with
    // the dynamic load; logged under what on failure.
    SdkError putImported(const std::shared_ptr<ShapeEntity>& shape, const std::shared_ptr<ShapeEntity>& existing,
                         const DyLoad& settings, const RectF2d& fitting);
    // The body of doDyload, on the shape directly.
    void fitShape(const std::shared_ptr<ShapeEntity>& shape, const DyLoad& settings, const RectF2d& rect);
};

// Whether the lists differ: in size, or in the shape (by identity) at any position.
bool checkShapesChanged(const ShapeList& a, const ShapeList& b);
