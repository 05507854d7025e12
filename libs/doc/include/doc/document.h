// One open document: its content opened from, saved to and copied between project files,
// closed on the handler's answer, guarded access to its shapes and sources, and the
// notifications it raises through the process-wide DocumentEvent handler.
#pragma once

#include "doc/actionMgr.h"
#include "doc/datafeedEntityList.h"
#include "doc/docContent.h"
#include "doc/docLib.h"
#include "doc/documentEvent.h"
#include "param/seriDocument.h"
#include "utils/nonCopyable.h"

#include <memory>
#include <string>

struct FillParam;
struct ArrayParam;

// How alignShape lines shapes up against the rectangle around them all (named apart from
// the text alignments of the shape library, which share a header with it in callers).
enum ShapeAlignType : uint8_t {
    kShapeAlignTop = 0,
    kShapeAlignBottom = 1,
    kShapeAlignLeft = 2,
    kShapeAlignRight = 3,
    kShapeAlignHorizontalCentre = 4,  // centres on one horizontal line
    kShapeAlignVerticalCentre = 5,    // centres on one vertical line
    kShapeAlignSpreadHorizontal = 6,  // centres spread evenly along x
    kShapeAlignSpreadVertical = 7,
    kShapeAlignCentre = 8,
};

// The boolean step of DocEntity::styling.
enum ClipType : uint8_t {
    kClipIntersect = 1,
    kClipUnion = 2,
    kClipDifference = 3,
};

class DocEntity : public std::enable_shared_from_this<DocEntity>, utils::NonCopyable {
public:
    // A new content that the document owns.
    DocEntity();
    // The SDK's own content; owns says whether the document deletes it.
    DocEntity(DocContent* content, bool owns);
    virtual ~DocEntity();

    // The document side of the library start-up: the default handler.
    static SdkError load(doc::InitParam param);
    static void unload();
    // An empty pointer installs the default handler.
    static void setEventHandler(std::shared_ptr<DocumentEvent> handler);
    static std::shared_ptr<DocumentEvent> getEventHandler();

    // A new document opened from path; error gets 0x220001 when it cannot be made,
    // otherwise what the member open returned.
    static std::shared_ptr<DocEntity> open(const utils::path& path, SdkError& error);
    // Replaces the content with the file's. An empty path gives an empty document; a
    // missing file 0x230003 with the path kept; a file that cannot be read whole its code,
    // with what could be read and no path, so that nothing overwrites the file unasked.
    SdkError open(const utils::path& path);
    // 0x210001 for an empty pointer.
    static SdkError close(std::shared_ptr<DocEntity> doc);
    // A changed document asks the handler first: 3 cancels (returns 3), 1 discards, other
    // answers save first and close only when that worked.
    SdkError close();
    // 0x210001 without a path. Any failure returns its code and leaves the changed flag,
    // the path and the file on disk as they were.
    SdkError save(SeriOption option = SeriOption());
    SdkError saveAs(const utils::path& path, SeriOption option = SeriOption());
    // A changed, never-saved copy titled "<title> copy"; path is not used.
    static std::shared_ptr<DocEntity> clone(std::shared_ptr<DocEntity> source, const std::string& path,
                                            SdkError& error);

    // DocContent::getThumbnail and the content's toImage (see there).
    static std::shared_ptr<utils::Image> getThumbnail(const utils::path& path, SdkError& error);
    std::shared_ptr<utils::Image> toImage(ShapeList list, uint32_t width, uint32_t height, RectF2d rect,
                                          Point2dConcept<int> margin, SdkError& error) const;

    // Each does nothing while the content's block-signal flag is set.
    void notifyAfterOpen();
    void notifyBeforeClose();
    void notifyDocPropChanged();
    void notifyShapeChanged(ShapeList shapes);
    void notifySelectedShapeChanged();
    void notifyDatafeedChanged();
    void notifyHistoryChanged();

    ShapeList getShapeList() const;
    void setShapeList(const ShapeList& list);
    ShapeList getSelectedShapes() const;
    // One place towards the front (up) or the end (down); no change mark.
    SdkError shapeListMoveUp(size_t index);
    SdkError shapeListMoveDown(size_t index);

    // Up to count steps of the history (ActionMgr::undo, redo).
    SdkError undo(size_t count);
    SdkError redo(size_t count);

    std::shared_ptr<ColorMgr> getColorMgr() const;
    void setColorMgr(std::shared_ptr<ColorMgr> table);

    // The document's own sources of a shape, in the shape's order.
    DatafeedEntityList getDsEntityList(const std::shared_ptr<ShapeEntity>& shape);
    // Puts an edited list back: unknown sources are filed under their own uuid, a known
    // uuid of the same kind takes the given source's state (for every shape that shares
    // it), one of another kind is dropped. Then the shape's ids and text follow.
    void updateDatafeed(const std::shared_ptr<ShapeEntity>& shape, const DatafeedEntityList& sources);
    std::shared_ptr<DatafeedMgr> getDatafeedMgr() const;
    std::shared_ptr<DatafeedMgr> getDatafeedMgr(const ShapeList& list) const;
    void setDatafeedMgr(std::shared_ptr<DatafeedMgr> mgr);
    ShapeList getSupportDsShapes(const ShapeList& list) const;

    // Editing operations: each successful call is one undoable step (or one member of the
    // open action group). An empty list gives 0x250000, a shape that is not in the
    // document 0x230003, a number that is not finite 0x210001.
    SdkError addShape(const ShapeList& shapes);
    // 0x230003 when the file does not exist; shape gets the importer's answer.
    SdkError importVectorGraph(std::shared_ptr<ShapeEntity>& shape, const std::string& file,
                               const std::string& fontFile);
    SdkError importImage(std::shared_ptr<ShapeEntity>& shape, const std::string& file);
    // Transforms; values within 0.0001 of no change record nothing and return 0. Angles in
    // degrees.
    SdkError translate(ShapeList& shapes, float dx, float dy);
    // Moves the shapes so that ref lands on (x, y).
    SdkError translateTo(ShapeList& shapes, float x, float y, PointF2d ref);
    // A zero factor gives 0x210001.
    SdkError scale(ShapeList& shapes, float sx, float sy, PointF2d centre);
    // The angle modulo 360.
    SdkError rotate(ShapeList& shapes, float angle, PointF2d centre);
    // first negates y, second x. Pictures are left out; none left gives 0x250000.
    SdkError mirror(ShapeList& shapes, bool first, bool second, PointF2d centre);
    // Factors tan(ax), tan(ay); a shear that flattens the shapes onto a line (tan(ax)
    // tan(ay) = 1) cannot be taken back and gives 0x210001.
    SdkError shear(ShapeList& shapes, float ax, float ay, PointF2d centre);
    // Fewer than 2 shapes give 0x250000.
    SdkError createShapeGroup(const ShapeList& shapes, std::shared_ptr<ShapeEntity>& group);
    // No group among the shapes gives 0x250000.
    SdkError breakUpShapeGroup(const ShapeList& shapes, ShapeList& result);
    // No breakable shape among them gives 0x250000.
    SdkError breakUpShape(const ShapeList& shapes, ShapeList& result, int n);
    SdkError delShape(const ShapeList& shapes);
    // Gives the listed shapes of the edited shape's kind its content, after its sources
    // went into the document; the edited shape itself is only the pattern.
    SdkError editShape(const ShapeList& shapes, std::shared_ptr<ShapeEntity> edited, DatafeedEntityList sources);
    SdkError fillShape(const ShapeList& shapes, FillParam fill);
    // Lines the shapes up against the rectangle around them as one step; 0x250000 for
    // fewer than 2 shapes (3 for the spreading kinds).
    SdkError alignShape(const ShapeList& shapes, ShapeAlignType type);

    // Variable data by hand, as one step: the sources of the shapes (an empty list: the
    // whole document) move, and the texts follow.
    SdkError sequenceStepNext(ShapeList shapes);
    SdkError sequenceStepPrevious(ShapeList shapes);
    SdkError sequenceReset(ShapeList shapes);
    SdkError randDataRegenerate(ShapeList shapes);
    // asParam stores the array setting on each shape; otherwise copies are made into out
    // and added, each with sources of its own that continue the numbering. One step.
    SdkError arrayShape(const ShapeList& shapes, ArrayParam param, bool asParam, ShapeList& out);

    // Cuts every outline into drawn pieces of length dash separated by gaps of length gap;
    // each shape is replaced by a polyline of its dashes. Refuses a negative dash or a
    // period (dash + gap) that is not positive, which would never advance along a path.
    SdkError toDotted(ShapeList shapes, double dash, double gap);
    // Grows (inner false) or shrinks the outlines by distance. A single straight line is
    // moved sideways by distance instead. Results are appended as a group in out; replace
    // removes the sources. 1 when no shape gives an offset.
    SdkError offsetShape(ShapeList shapes, float distance, bool inner, bool replace, ShapeList& out);
    // Adds a polyline "Contour" at distance around the shapes (the whole document for an
    // empty list): one outline around them all when merge is set, each shape's own
    // otherwise. out gets the polyline. A distance that is not finite gives 0x210001.
    SdkError contourShape(ShapeList shapes, float distance, bool merge, ShapeList& out);
    // Puts each drawn character of the texts among shapes in its text's place; a text of
    // blanks only stays. out gets the characters. No text gives 0x250000.
    SdkError splitText(ShapeList shapes, ShapeList& out);
    // Replace shapes by their own conversion into a Bezier curve or a polyline (pictures
    // and shapes already of that kind are left alone), one step even when none converts.
    SdkError toBezier(ShapeList shapes);
    SdkError toPolyline(ShapeList shapes);
    // Reverses the Bezier curves and polylines among shapes: every path runs backwards and
    // the paths come in reverse order.
    SdkError reversePath(ShapeList shapes);
    // Opens gaps of the given width where the paths of the shapes cross one another; the
    // shapes leave their places and their parts follow at the end of the list. One step.
    SdkError removeCross(ShapeList shapes, double width);
    // Joins and closes the open paths of shapes whose ends lie within distance; one step
    // for document shapes, the list alone otherwise. shapes receives the result.
    SdkError autoConnect(ShapeList& shapes, double distance);
    // Combines two outlines: 1 intersection, 2 union, 3 difference (first minus second),
    // anything else keeps the first outline as it is. 1 when the clip fails.
    SdkError styling(std::shared_ptr<ShapeEntity> first, std::shared_ptr<ShapeEntity> second, ClipType clip,
                     bool keepFirst, bool keepSecond);

    ActionMgr& actionMgr() { return m_actionMgr; }
    const ActionMgr& actionMgr() const { return m_actionMgr; }

    DocContent& content() { return *m_content; }
    const DocContent& content() const { return *m_content; }

private:
    void resetContent();
    // The body of addShape, run under the shape-list lock.
    void appendShapes(const ShapeList& shapes);
    template <class Step>
    SdkError stepDatafeeds(ShapeList shapes, DatafeedType kind, Step step);
    template <class Call>
    void raise(Call call);

    DocContent* m_content;
    ActionMgr m_actionMgr;
    bool m_owns;
};
