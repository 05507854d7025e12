// What a canvas object needs of the scene that holds it, without knowing the editor above
// it: the size of a screen pixel at the current zoom, the document the scene shows, the
// refresh of the selection's handles and the block of the scene's notifications. The
// editor's scenes implement it; a scene of another kind simply is not one.
#pragma once

#include <QSharedPointer>

#include <memory>
#include <vector>

class InteractiveObject;
class QGraphicsScene;
class QGraphicsView;
class QovDoc;

class CanvasSceneLink {
public:
    virtual ~CanvasSceneLink() = default;

    // The view that shows the scene, or null.
    virtual QGraphicsView* linkedView() const = 0;
    // The document of a document scene; empty for any other scene.
    virtual std::shared_ptr<QovDoc> linkedDoc() const = 0;
    // Whether the current user may change the document; asks and tells the user when not.
    virtual bool mayEditDoc() = 0;
    // Rebuilds the handles of the selection.
    virtual void refreshCollisions() = 0;
    // Blocks or unblocks the scene's signals (the document notices then only repaint).
    virtual void blockSceneSignals(bool block) = 0;
    // After changes made while the signals were blocked: brings the scene's objects in line
    // with the document again, the given objects taking their shapes anew.
    virtual void rereadDocument(const std::vector<QSharedPointer<InteractiveObject>>& /*objs*/) {}

    // The link of the scene an item is in, or null.
    static CanvasSceneLink* of(QGraphicsScene* scene);
    // Scene units per screen pixel at the current zoom (1 / m11 of the view transform); 0
    // without a linked scene or a view.
    static double pixelSize(QGraphicsScene* scene);
};
