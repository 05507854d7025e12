// The scene of one open document. The document is the master: commands call undoable
// document operations, and the scene brings its objects into step with the document's shape
// list when the document's notices arrive (a full rebuild for additions, deletions and
// reorders; a new binding of the named shapes for edits). Selecting objects selects their
// shapes; the handles follow the document's selection notice.
#pragma once

#include "Scene.h"
#include "doc/document.h"
#include "foundation/MesObject.h"
#include "param/arrayParam.h"
#include "param/fillParam.h"
#include "param/shapePath.h"
#include "qovlink/qovPenParam.h"

#include <memory>

class DocView;

class DocScene : public Scene {
    Q_OBJECT
public:
    DocScene(std::shared_ptr<QovDoc> doc, CanvasView* view, QObject* parent = nullptr);
    ~DocScene() override;

    // The document view that shows the scene; null when none does, or a view of another kind.
    DocView* view() const;

    // Brings the object list into step with the document; the shapes of objs are bound
    // again. False without a document.
    bool readDocumentObject(InteractiveObjectList objs);

    void addObject(QSharedPointer<InteractiveObject> obj, bool select) override;
    void removeObj(InteractiveObjectList objs) override;
    void setItemsSelected(InteractiveObjectList objs, bool clearOthers) override;
    // Through the document, as every selection change, so the object list follows.
    void setItemsSelectState(InteractiveObjectList objs, bool selected) override;
    bool sdk_syncShapeList() override;
    void undo();
    void redo();

    // The document shapes behind the canvas objects; objects without one are passed over.
    static ShapeList shapesOf(const InteractiveObjectList& objs);
    static QSharedPointer<InteractiveObject> findObjectByShape(const InteractiveObjectList& list,
                                                               const std::shared_ptr<ShapeEntity>& shape);

    int selectedObjsId() const;
    // The marking values of an object: its properties "Speed" (float), "Power", "Times",
    // "LightId" and "SpeedPer", and a picture's dot time in microseconds.
    enum class MarkValue { Speed = 1, Power, Times, LightId, SpeedPer, DotTime };
    // Reading takes the first selected object (def when it has no such value, 0 for the dot
    // time on another kind; 0 without document or selection). Each write is one undo step over
    // the selected objects.
    int getObjValue(MarkValue which, int def) const;
    float getObjValue(MarkValue which, float def) const;
    void setObjValue(MarkValue which, int value);
    void setObjValue(MarkValue which, float value);
    // The pen number of every selected shape, one undo step.
    void setObjPenId(int pen);
    // Replaces the document's pen table as one undo step that marks the document changed;
    // nothing when the table is the same.
    void setDocPenTable(const QovPenArray& pens);
    // Takes the named pens of `pens` into the document's pen table and gives every shape that
    // uses one of them (group members too) that pen's marking values: one undo step.
    void applyEditedPens(const QovPenArray& pens, const std::vector<int>& edited);
    void selectObjByPenId(int pen);
    bool hasRealShapeSelected() const;
    int realSelectedShapeCount() const;
    bool textSelectedShapeCount() const;
    bool readableSelectedShapeCount() const;
    InteractiveObjectList datafeedObjects() const;

    std::shared_ptr<QovDoc> linkedDoc() const override { return m_doc; }
    // The one check of the editing right on the scene's command path; tells the user when
    // the right is missing.
    bool mayEditDoc() override;
    void rereadDocument(const InteractiveObjectList& objs) override { readDocumentObject(objs); }

    // Replaces the pencil tool's own stroke history during undo and redo: true when the
    // tool took a stroke back (or forward), so the document is left alone.
    static void setPencilHistoryHook(bool (*undoStroke)(bool redo));

    // Editing commands over the selection; each is one document operation or one editor
    // block, and does nothing without a selection or a document.
    void rotate(float angle, QPointF* centre);
    // Moves the selection's centre to the point.
    void moveTo(QPointF point) override;
    // Moves the selected unlocked objects by (dx, dy) millimetres.
    void translate(float dx, float dy);
    void setSize(QSizeF size) override;
    void alignSelectedObjs(ShapeAlignType type);
    void mirrorSelectedObjs(bool upDown, bool leftRight);
    // Property-bag marks: no undo step.
    void lockObjs(InteractiveObjectList objs);
    void unlockObjs(InteractiveObjectList objs);
    void unlockAllObjs();
    void setSelectedObjsVisible(bool visible);
    void setWHLock(bool on);
    void whLockObjs(InteractiveObjectList objs);
    void whUnlockObjs(InteractiveObjectList objs);
    void groupShape();
    void ungroupShape();
    void uncomboShape() { ungroupShape(); }
    void comboShape();
    void stylingShape(ClipType clip);
    // Contours at distance inside (inner) or outside the selected shapes; replace puts them
    // in place of their sources.
    void offsetObjs(float distance, bool inner, bool replace);
    bool getSelectedObjsFillParam(FillParam& out);
    void fillSelectedObjs(FillParam param, bool flag);
    void fillObj(QSharedPointer<InteractiveObject> obj, FillParam param, bool flag);
    // flag true fills each shape by itself; false groups several first and fills the group.
    void fillObjs(InteractiveObjectList objs, FillParam param, bool flag);
    void array(ArrayParam param, bool flag);
    void array(ShapeList shapes, ArrayParam param, bool flag);

    // The application-wide clipboard: objects cut or copied in any document scene can be
    // pasted into any other. Cut and copy put the selection on it; paste copies its shapes
    // into this document as one step, centred on the point when one is given, otherwise one
    // paste step beyond the last paste.
    void cutObj();
    void copyObj();
    void pasteObj(QPointF* point = nullptr);
    static bool isPasteable();
    static void setPastePositionStep(float x, float y);
    static QPointF pastePosition() { return s_pastePositon; }

    // Converts the pages of a PDF into SVG files in a private folder of its own (the folder of
    // the previous conversion is removed); announces the count and the folder through
    // signal_pdf_open. True when at least one page was converted. Any thread.
    bool openPdf(QString file);

    std::shared_ptr<QovDoc> m_doc;
    // 0 for the placeholder scene of the home tab, which is no document of the user.
    int m_isUserDoc = 1;

    static InteractiveObjectList s_pasteObjs;
    static QPointF s_pastePositon;
    static QPointF s_pastePositionStep;

signals:
    // For the object list and the marking panel, which sit above the editor.
    void signal_shapeAdded(bool select);
    void signal_shapeRemoved();
    void signal_shapeAddedOrRemoved();
    // The lock (4) or visibility (2) marks of the selected rows changed.
    void signal_shapeModified(int what, bool selectedOnly);
    void signal_shapeSelected();
    // The marking panel's parameter display is suspended (false) and resumed (true) around a
    // selection change, so it shows the parameters of the new selection once.
    void signal_enableShowParamSet(bool enable, bool refresh);
    // The pages of a converted PDF: their number and the folder that holds them.
    void signal_pdf_open(int count, QString folder);

public slots:
    void on_doc_chagned(QovDocPtr doc, ShapeList shapes);
    void on_selected_chagned(QovDocPtr doc);
    void on_nodeEdit_changed(bool edit);
    // A file dropped on the view at p: pictures and vector files are imported there, any
    // other kind is refused with a message.
    void on_signal_dropFile(QString file, PointF2d p);

protected:
    // The rulers shade the extent of the selection.
    void updateRulerShade();
    void keyReleaseEvent(QKeyEvent* event) override { QGraphicsScene::keyReleaseEvent(event); }
};
