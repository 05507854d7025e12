// Brings raster pictures into a document (toolbar, click, drop, material placing) and traces
// picture objects into vector shapes. Tracing runs on a worker thread under the waiting
// dialog; the document changes only on the GUI thread, one undo step per picture.
#pragma once

#include "canvas/InteractiveObject.h"
#include "editor/DrawTool.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class DocScene;
class QovDoc;
class ShapeEntity;

class PictureTool : public DrawTool {
public:
    PictureTool();
    // Opens the picture at once; the pick tool follows.
    ToolType start(Scene* scene) override;

    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;

    // The toolbar import: a picture chosen in the file dialog, placed at the origin.
    bool doOpenFile(Scene* scene);
    // One picture file as a new picture of the document at position, selected; true when a
    // picture was made. GUI thread.
    static bool openImageFile(QString path, DocScene* scene, PointF2d position, bool skipListUpdate);
    // The answer to a picture (or drawing) larger than the marking field: the remembered
    // "IsTips" answer, else the operator's (1 shrink to fit, 2 keep the size). GUI thread.
    static int TipsDialog(void*, int, int);

    // "Convert To Vectorgraph": each picture object traced and put in its place.
    static void convertImages2Vectors(DocScene* scene, InteractiveObjectList objects);
    // One picture traced into an SVG file in folder (transparent parts count as white); the
    // file's path, or "" when the tracer failed. Any thread.
    static QString convertToVectorFile(const QImage& picture, const QString& folder);

    static bool isPictureSuffix(const QString& lowerSuffix);
    static QString fileFilter();

    // What the tracing job hands back for one picture: its vector shape, not yet in any
    // document the operator sees, or nothing.
    struct Traced {
        std::shared_ptr<ShapeEntity> vector;
    };
    struct PictureToTrace {
        QImage picture;
    };
    // The worker's job: every picture traced and imported into scratch, a document of its own.
    static std::vector<Traced> convertToVectors(std::vector<PictureToTrace> pictures, std::shared_ptr<QovDoc> scratch);
};
