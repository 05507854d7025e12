// The stored content of one document (title, path, shapes, data sources, colours, times)
// with its project-file record and the low-level edits of its shape list. It takes no lock
// itself: callers hold the three locks it carries.
#pragma once

#include "datafeed/datafeedMgr.h"
#include "param/colorMgr.h"
#include "param/seriObject.h"
#include "shape/shapeList.h"
#include "utils/image.h"
#include "utils/mutex.h"
#include "utils/nonCopyable.h"
#include "utils/path.h"

#include <atomic>
#include <memory>
#include <string>

class DocContent : utils::NonCopyable {
public:
    // Indexes into locks. Whole-document operations take all three, from the last to the
    // first; the document lock is never taken alone.
    static constexpr size_t kDocLock = 0;
    static constexpr size_t kShapeLock = 1;
    static constexpr size_t kDatafeedLock = 2;
    static constexpr size_t kLockCount = 3;
    // Pens that a new content gives a colour.
    static constexpr size_t kDefaultColorCount = 32;

    DocContent();
    virtual ~DocContent() = default;

    // Empties title, path, shapes and sources and clears both flags; the colour table, the
    // manager object and the times stay.
    virtual void reset();
    // Becomes a changed, never-saved copy of source under title: shapes, sources and
    // colours are copied, not shared. Always 0.
    virtual SdkError clone(const std::string& newTitle, const DocContent& source);
    // Reads the project record. Failed keys go to the error handler: on abort their code
    // returns at once; on go on the rest is read. 0 only when everything was read;
    // otherwise the first failure's code, the content holding what could be read.
    virtual SdkError load(const SeriObject& obj);
    // Writes the project record with only the data sources the shapes use; stamps the
    // create time on the first save and the modify time on every save.
    virtual SdkError save(SeriObject& obj) const;

    // The thumbnail picture stored under "thumbnail" in the project file at path: 0x230003
    // for a missing file, the reader's code for an unreadable one, the lookup's code when
    // the key is absent, the decoder's code (doc::imageFromThumbnailText) for a text that
    // is no bounded picture; an empty pointer with every code but 0.
    static std::shared_ptr<utils::Image> getThumbnail(const utils::path& path, SdkError& error);
    // A transparent width x height picture of shapes (the document's when empty) drawn in
    // their pens' colours, rect (document units; the shapes' bounds when its width or
    // height is negative) fitted inside margin pixels and centred, y upwards. 0x220001
    // without a picture; otherwise error holds the last drawn shape's code.
    std::shared_ptr<utils::Image> toImage(ShapeList list, uint32_t width, uint32_t height, RectF2d rect,
                                          Point2dConcept<int> margin, SdkError& error) const;

    // A new manager sharing the content's sources that the text carriers of shapes refer
    // to, each once, in the order of first reference.
    std::shared_ptr<DatafeedMgr> getShapesDatafeedMgr(const ShapeList& shapes, bool onlyEnabled) const;
    // Whether every one of shapes is in the list (true for none).
    bool checkShapesInList(const ShapeList& shapes) const;
    // Gives every text carrier that takes its text from its sources the sources' text.
    void refreshDatafeedTexts();

    // Shape-list edits; each marks the content changed. Shapes are compared by identity.
    void addShape(const ShapeList& add);
    void addShape(const std::shared_ptr<ShapeEntity>& shape);
    void deleteShapeFromList(const ShapeList& remove);
    void replaceShapes(const ShapeList& oldShapes, const ShapeList& newShapes);
    void replaceShapes(const std::shared_ptr<ShapeEntity>& oldShape, const ShapeList& newShapes);
    void replaceShape(const std::shared_ptr<ShapeEntity>& oldShape, const std::shared_ptr<ShapeEntity>& newShape);
    void setShapeList(const ShapeList& list);
    SdkError createShapeGroup(const ShapeList& members, std::shared_ptr<ShapeEntity>& group);
    SdkError breakUpShapeGroup(const ShapeList& groups, ShapeList& pieces);
    SdkError breakUpPolyline(const ShapeList& list, ShapeList& pieces, int value);
    SdkError breakUpBezier(const ShapeList& list, ShapeList& pieces, int value);
    SdkError breakUpShape(const ShapeList& list, ShapeList& pieces, int value);
    void setTitle(const std::string& text);
    void setFilePath(const utils::path& path);

    void setContentChanged_s(bool on) { m_changed.exchange(on); }
    void setBlockSignal_s(bool on) { m_blockSignal.exchange(on); }
    bool isContentChanged_s() const { return m_changed.load(); }
    bool isBlockSignal_s() const { return m_blockSignal.load(); }

    // Read and written directly by the document and the SDK, under the locks.
    utils::path filePath;
    std::string title = "new document";
    ShapeList shapes;
    std::shared_ptr<DatafeedMgr> datafeedMgr;
    std::shared_ptr<ColorMgr> colorMgr;
    mutable utils::SharedMutex locks[kLockCount];
    // ISO date-time texts of the first and the last save; save stamps them.
    mutable std::string createTime;
    mutable std::string modifyTime;

private:
    void replaceInPlace(const std::shared_ptr<ShapeEntity>& shape, const ShapeList& pieces);

    std::atomic<bool> m_changed{false};
    std::atomic<bool> m_blockSignal{false};
};

// Whether the shape is a text carrier: it holds its own data-source uuids and text.
// Groups answer isSupportDs for their members but carry none themselves.
bool isDatafeedCarrier(const ShapeEntity* shape);
