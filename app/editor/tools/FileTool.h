// Vector files into the current document: the toolbar's import, files dropped on the canvas
// and the placing of material and PDF-page files. The file is read on a worker thread under
// the waiting dialog into a document of its own; the shape enters the operator's document on
// the GUI thread as one undo step, at its real size unless the operator asks to shrink a
// drawing larger than the work area.
#pragma once

#include "editor/DrawTool.h"

#include <QString>

#include <memory>

class DocScene;
class QovDoc;
class ShapeEntity;

class FileTool : public DrawTool {
public:
    FileTool();
    // Opens the file at once; the PDF tool follows a PDF, the pick tool anything else.
    ToolType start(Scene* scene) override;

    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;

    // The toolbar import; false when the chosen file was a PDF (the PDF tool follows).
    bool doOpenFile(Scene* scene);
    // Imports the file at position under the waiting dialog (a PDF goes to the page
    // conversion); true when a shape was added or pages were converted. GUI thread.
    static bool openVectorFile(QString path, DocScene* scene, PointF2d position, int);
    // openVectorFile, then the failure message, the scene's rebuild and the selection of the
    // new shape.
    static bool waitOpenVectorFile(QString path, DocScene* scene, PointF2d position);

    // Suffixes (lower case) imported as vector files when dropped, and when placed.
    static bool isDroppableVectorSuffix(const QString& lowerSuffix);
    static bool isPlacingVectorSuffix(const QString& lowerSuffix);
    static QString fileFilter();

    // Places a file that a side panel chose at the press position (the material and PDF
    // tools); path is emptied once the file is placed.
    static bool placeFile(DrawTool* tool, QString& path, Scene* scene, const QString& missingText,
                          QGraphicsSceneMouseEvent* event);

    // The last vector import met a PDF.
    static bool m_isPdf;

    // The worker's part of an import: the file read into scratch, nothing else touched.
    struct ReadResult {
        bool pdf = false;
        bool ok = false;
        std::shared_ptr<ShapeEntity> shape;
    };
    static ReadResult readVectorFile(QString path, DocScene* scene, std::shared_ptr<QovDoc> scratch, PointF2d position);

private:
    bool importChosen(const QString& path, Scene* scene, PointF2d position);
};
