// One open document: its content opened from, saved to and copied between project files,
// closed on the handler's answer, guarded access to its shapes and sources, and the
// notifications it raises through the process-wide DocumentEvent handler.
#pragma once

#include "doc/datafeedEntityList.h"
#include "doc/docContent.h"
#include "doc/docLib.h"
#include "doc/documentEvent.h"
#include "param/seriDocument.h"
#include "utils/nonCopyable.h"

#include <memory>
#include <string>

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

    DocContent& content() { return *m_content; }
    const DocContent& content() const { return *m_content; }

private:
    void resetContent();
    template <class Call>
    void raise(Call call);

    DocContent* m_content;
    bool m_owns;
};
