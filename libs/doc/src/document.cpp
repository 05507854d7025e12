// The document entity: open, save, copy and close of a content, its notifications, and
// guarded access to its shapes, colours and data sources.
#include "doc/document.h"

#include "doc/docMgr.h"
#include "shape/shapeUtil.h"
#include "utils/errorHandle.h"
#include "utils/logger.h"

#include <new>

namespace {

constexpr const char* kModule = "doc";
// The leading space is part of the value, since clone appends it directly: "Plan" becomes "Plan
// copy".
constexpr const char* kCopySuffix = " copy";

// The fallback handler is kept apart from the current one, so that setEventHandler can return to
// it when it is given null. Both are shared by every document of the process, not held per entity.
std::shared_ptr<DocumentEvent> g_defaultEventHandler;
std::shared_ptr<DocumentEvent> g_eventHandler;
// Keeps the registry alive while the document side of the library is loaded.
std::shared_ptr<DocMgr> g_docManagerRef;

}  // namespace

// The entity makes its own content and deletes it in the destructor. The history receives a
// reference to the entity, so it is a member that lives and ends with it.
DocEntity::DocEntity() : m_content(new DocContent), m_actionMgr(*this), m_owns(true) {}

// With owns false the destructor leaves the content alone, so the caller must keep it alive for as
// long as the entity and delete it afterwards.
DocEntity::DocEntity(DocContent* content, bool owns) : m_content(content), m_actionMgr(*this), m_owns(owns) {}

DocEntity::~DocEntity() {
    if (m_owns) delete m_content;
    m_content = nullptr;
    m_actionMgr.clearHistory();
}

// Can be called again: a second call finds the default handler, leaves both handlers as they are
// and only takes the registry reference anew. On lack of memory it returns before the registry is
// referenced.
SdkError DocEntity::load(doc::InitParam) {
    bool created = false;
    if (!g_defaultEventHandler) {
        g_defaultEventHandler = std::shared_ptr<DocumentEvent>(new (std::nothrow) DocumentEvent);
        if (!g_defaultEventHandler) {
            utils::Logger(utils::kLogError, kModule)
                .printf("%s", "not enough memory to initialize DocEntity default event handler");
            return err::kNoMemory;
        }
        created = true;
    }
    // A handler installed before load is kept. The default becomes current only when this call
    // created it and nothing else was set.
    if (created && !g_eventHandler) g_eventHandler = g_defaultEventHandler;
    g_docManagerRef = DocMgr::instance();
    return 0;
}

// Drops a custom handler too, not only the default one. After this raise finds no handler and
// sends nothing until load or setEventHandler supplies one.
void DocEntity::unload() {
    g_docManagerRef.reset();
    g_defaultEventHandler.reset();
    g_eventHandler.reset();
    utils::Logger(utils::kLogDebug, kModule).printf("%s", "DocEntity default event handler unloaded.");
}

void DocEntity::setEventHandler(std::shared_ptr<DocumentEvent> handler) {
    // Null means back to the default handler. Before load there is no default either, so the
    // current handler becomes null and notifications are dropped.
    g_eventHandler = handler ? std::move(handler) : g_defaultEventHandler;
}

std::shared_ptr<DocumentEvent> DocEntity::getEventHandler() { return g_eventHandler; }

// The returned document is null only when the entity could not be allocated. If reading fails, the
// caller still gets a document together with the error, so error has to be checked even when the
// pointer is set.
std::shared_ptr<DocEntity> DocEntity::open(const utils::path& path, SdkError& error) {
    error = 0;
    std::shared_ptr<DocEntity> doc(new (std::nothrow) DocEntity);
    if (!doc) {
        error = err::kNoMemory;
        return nullptr;
    }
    error = doc->open(path);
    return doc;
}

// Replaces the current content without asking about unsaved changes; only close asks. An empty
// path gives an empty document and returns 0. The entity must already be held by a shared_ptr,
// because the notifications at the end pass shared_from_this to the handler.
SdkError DocEntity::open(const utils::path& path) {
    SdkError result = 0;
    {
        // The history's mutex before the content locks, as undo and redo take them.
        utils::LockGuard<utils::Mutex> history(m_actionMgr.mutex());
        utils::SharedLocks<DocContent::kLockCount> locks(m_content->locks);
        resetContent();
        // The recorded steps refer to shapes of the content just reset, so they must not survive
        // into the newly read one.
        m_actionMgr.clearHistory();
        // The path is decided during the read and stored once at the end. A file that is missing,
        // or whose shapes were read but whose paths could not be generated, keeps it; only a
        // failed read or load clears it.
        utils::path kept = path;
        if (!path.getPathA().empty()) {
            utils::FunctionTimeMeasure timing("open", kModule);
            if (path.isExist()) {
                SeriDocument file(utils::JsonLoad{});
                result = file.readFromFile(path);
                if (result == 0) result = m_content->load(file);
                if (result != 0) {
                    utils::Logger(utils::kLogWarn, kModule).printf("load file failed, error: 0x%08x", result);
                    // What was read is only part of the file: without a path, a later save
                    // cannot replace the file with it; the user picks where to save.
                    kept = utils::path();
                } else {
                    // The whole-document locks held above cover the shape list too.
                    ShapeList list = m_content->shapes;
                    // A failure here is returned to the caller, but the content itself was read
                    // whole, so the document stays open with its path.
                    result = list.generateLogicPath();
                    if (result != 0) {
                        utils::Logger(utils::kLogWarn, kModule).printf("draw file paths failed, error: 0x%08x", result);
                    }
                }
            } else {
                utils::Logger(utils::kLogWarn, kModule)
                    .printf("read doc content failed, file not found: %s", path.getPathA().c_str());
                result = err::kNotFound;
            }
        }
        m_content->setFilePath(kept);
        // Comes after the reset, the load and the new path, so that a document just opened counts
        // as unchanged and close does not ask about it.
        m_content->setContentChanged_s(false);
    }
    // Sent after the block above has released the history mutex and the content locks, because a
    // handler may call back into the document, for instance into setShapeList, which takes the
    // shape lock itself.
    notifyShapeChanged(ShapeList());
    notifyAfterOpen();
    return result;
}

SdkError DocEntity::close(std::shared_ptr<DocEntity> doc) {
    if (!doc) return err::kIllegalParam;
    return doc->close();
}

// The entity stays usable after closing: its content is emptied, not deleted. An unchanged
// document closes without a question, and a changed one with no handler is closed without saving.
SdkError DocEntity::close() {
    if (m_content->isContentChanged_s()) {
        std::shared_ptr<DocumentEvent> handler = g_eventHandler;
        uint8_t answer = handler ? handler->queryCloseAction(shared_from_this()) : DocumentEvent::kCloseWithoutSaving;
        if (answer == DocumentEvent::kCancelClose) return err::kUserCancel;
        // Any answer other than cancel and close without saving leads to a save. If that fails,
        // the close is abandoned with everything still in place. A document without a path ends
        // here with kIllegalParam, as save has nowhere to write.
        if (answer != DocumentEvent::kCloseWithoutSaving) {
            SdkError e = save();
            if (e != 0) return e;
        }
    }
    // Sent before the reset, so the handler can still read the shapes and the path of the document
    // that is closing.
    notifyBeforeClose();
    {
        // The same order as in open: first the history's mutex, then the content locks. Taking
        // them the other way round could deadlock with an undo on another thread.
        utils::LockGuard<utils::Mutex> history(m_actionMgr.mutex());
        utils::LocksGuard<DocContent::kLockCount> locks(m_content->locks);
        resetContent();
        m_actionMgr.clearHistory();
    }
    notifyShapeChanged(ShapeList());
    return 0;
}

namespace {

// Fills a record for target and writes it; a failed write leaves the file as it was.
SdkError writeContent(const DocContent& content, const utils::path& target, SeriOption option) {
    SeriDocument file(utils::JsonSave{}, target.getExtensionA());
    SdkError e = content.save(file);
    // A content that cannot be turned into a record returns here, before the target file is
    // touched.
    if (e != 0) return e;
    e = file.writeToFile(target, option);
    if (e != 0) {
        utils::Logger(utils::kLogError, kModule)
            .printf("write file failed, error: 0x%08x, file: %s", e, target.getPathA().c_str());
    }
    return e;
}

}  // namespace

// Writes to the path the document already has and refuses with kIllegalParam when there is none,
// as in a new document or one whose load failed. saveAs is the way to give it a path.
SdkError DocEntity::save(SeriOption option) {
    utils::SharedLocks<DocContent::kLockCount> locks(m_content->locks);
    if (m_content->filePath.getPathA().empty()) return err::kIllegalParam;
    utils::FunctionTimeMeasure timing("save", kModule);
    SdkError e = writeContent(*m_content, m_content->filePath, option);
    if (e != 0) return e;
    // Cleared only after a successful write, so that after a failure close still asks about the
    // changes.
    m_content->setContentChanged_s(false);
    return 0;
}

// The document moves to the new path only when the write succeeded. After a failure it keeps its
// former path and its changed flag, and a later save goes where it went before.
SdkError DocEntity::saveAs(const utils::path& path, SeriOption option) {
    if (path.getPathA().empty()) return err::kIllegalParam;
    utils::FunctionTimeMeasure timing("saveAs", kModule);
    utils::SharedLocks<DocContent::kLockCount> locks(m_content->locks);
    SdkError e = writeContent(*m_content, path, option);
    if (e != 0) return e;
    m_content->filePath = path;
    m_content->setContentChanged_s(false);
    return 0;
}

std::shared_ptr<DocEntity> DocEntity::clone(std::shared_ptr<DocEntity> source, const std::string& path,
                                            SdkError& error) {
    if (!source) {
        error = err::kIllegalParam;
        return nullptr;
    }
    std::shared_ptr<DocEntity> copy(new (std::nothrow) DocEntity);
    if (!copy) {
        error = err::kNoMemory;
        return nullptr;
    }
    // Only the source is locked. The copy was made a few lines above and no other thread can reach
    // it yet.
    utils::SharedLocks<DocContent::kLockCount> locks(source->m_content->locks);
    copy->m_content->clone(source->m_content->title + kCopySuffix, *source->m_content);
    // The copy has not been written anywhere, so it starts as changed and closing it asks first.
    copy->m_content->setContentChanged_s(true);
    return copy;
}

// A caller that blocked notifications around open or close expects none from them, so
// the flag outlives the reset.
void DocEntity::resetContent() {
    bool blocked = m_content->isBlockSignal_s();
    m_content->reset();
    m_content->setBlockSignal_s(blocked);
}

template <class Call>
void DocEntity::raise(Call call) {
    // The one place where the block flag is tested, so blocking silences all the notify methods
    // below. The question asked in close does not pass through here and is still put to the
    // handler.
    if (m_content->isBlockSignal_s()) return;
    // A local reference keeps the handler alive during the call, even if the callback installs
    // another one through setEventHandler.
    std::shared_ptr<DocumentEvent> handler = g_eventHandler;
    if (handler) call(*handler, shared_from_this());
}

void DocEntity::notifyAfterOpen() {
    raise([](DocumentEvent& h, std::shared_ptr<DocEntity> d) { h.afterOpen(std::move(d)); });
}
void DocEntity::notifyBeforeClose() {
    raise([](DocumentEvent& h, std::shared_ptr<DocEntity> d) { h.beforeClose(std::move(d)); });
}
void DocEntity::notifyDocPropChanged() {
    raise([](DocumentEvent& h, std::shared_ptr<DocEntity> d) { h.notifyDocPropChanged(std::move(d)); });
}
// Changes of the list as a whole, such as open, close, setShapeList and the moves up or down, pass
// an empty list; updateDatafeed names the one shape it changed.
void DocEntity::notifyShapeChanged(ShapeList shapes) {
    raise([&shapes](DocumentEvent& h, std::shared_ptr<DocEntity> d) { h.notifyShapeChanged(std::move(d), shapes); });
}
void DocEntity::notifySelectedShapeChanged() {
    raise([](DocumentEvent& h, std::shared_ptr<DocEntity> d) { h.notifySelectedShapeChanged(std::move(d)); });
}
void DocEntity::notifyDatafeedChanged() {
    raise([](DocumentEvent& h, std::shared_ptr<DocEntity> d) { h.notifyDatafeedChanged(std::move(d)); });
}
void DocEntity::notifyHistoryChanged() {
    raise([](DocumentEvent& h, std::shared_ptr<DocEntity> d) { h.notifyHistoryChanged(std::move(d)); });
}

// Returns a copy of the list made under the shared lock, so callers can walk it without holding
// the lock. The shapes themselves are still those of the document.
ShapeList DocEntity::getShapeList() const {
    utils::SharedLock lock(m_content->locks[DocContent::kShapeLock]);
    return m_content->shapes;
}

void DocEntity::setShapeList(const ShapeList& list) {
    {
        utils::LockGuard<utils::SharedMutex> lock(m_content->locks[DocContent::kShapeLock]);
        m_content->setShapeList(list);
    }
    // The inner block has released the shape lock by now. A handler that answers with getShapeList
    // would otherwise wait for a lock its own thread holds.
    notifyShapeChanged(ShapeList());
}

ShapeList DocEntity::getSelectedShapes() const {
    ShapeList selected;
    for (const auto& shape : getShapeList()) {
        if (shape && shape->isSelected()) selected.push_back(shape);
    }
    return selected;
}

// Changes the order of the list directly, without a runner of the history. A refused move returns
// its error and sends no notification.
SdkError DocEntity::shapeListMoveUp(size_t index) {
    SdkError e;
    {
        utils::LockGuard<utils::SharedMutex> lock(m_content->locks[DocContent::kShapeLock]);
        e = m_content->shapes.moveShapeUp(index);
    }
    if (e == 0) notifyShapeChanged(ShapeList());
    return e;
}

SdkError DocEntity::shapeListMoveDown(size_t index) {
    SdkError e;
    {
        utils::LockGuard<utils::SharedMutex> lock(m_content->locks[DocContent::kShapeLock]);
        e = m_content->shapes.moveShapeDown(index);
    }
    if (e == 0) notifyShapeChanged(ShapeList());
    return e;
}

SdkError DocEntity::undo(size_t count) { return m_actionMgr.undo(count); }

SdkError DocEntity::redo(size_t count) { return m_actionMgr.redo(count); }

std::shared_ptr<ColorMgr> DocEntity::getColorMgr() const { return m_content->colorMgr; }

void DocEntity::setColorMgr(std::shared_ptr<ColorMgr> table) {
    // Null is replaced by a fresh table, so the document is not left without one.
    m_content->colorMgr = table ? std::move(table) : std::make_shared<ColorMgr>();
}

// Gives the sources in the order of the shape's ids. An id unknown to the document is logged and
// left out, so the result can be shorter than the id list; a shape that cannot carry sources gives
// an empty list.
DatafeedEntityList DocEntity::getDsEntityList(const std::shared_ptr<ShapeEntity>& shape) {
    DatafeedEntityList list;
    if (!shape || !shape->isSupportDs()) return list;
    std::shared_ptr<DatafeedMgr> mgr = getDatafeedMgr();
    for (const std::string& id : shape->getDsIdList()) {
        std::shared_ptr<DatafeedEntity> source = mgr ? mgr->getDatafeed(id) : nullptr;
        if (source) {
            list.append(id, std::move(source));
        } else {
            utils::Logger(utils::kLogError, kModule)
                .printf("shape(type:%d) data source uuid:%s is not exist in doc", static_cast<int>(shape->type),
                        id.c_str());
        }
    }
    return list;
}

// Makes the given sources the complete set for the shape: ids not among them are dropped, and an
// empty list clears its references. The sources themselves are not removed from the manager.
void DocEntity::updateDatafeed(const std::shared_ptr<ShapeEntity>& shape, const DatafeedEntityList& sources) {
    if (!isDatafeedCarrier(shape.get())) return;
    std::shared_ptr<DatafeedMgr> mgr = getDatafeedMgr();
    std::vector<std::string> ids;
    for (const auto& item : sources) {
        const std::shared_ptr<DatafeedEntity>& given = item.second;
        if (!given) continue;
        std::shared_ptr<DatafeedEntity> existing = mgr->getDatafeed(item.first);
        if (!existing) {
            // The id comes from the source itself, not from the key it was given under.
            ids.push_back(given->uuid());
            mgr->addDatafeed(given);
            given->initialize();
        } else if (existing->type() == given->type()) {
            ids.push_back(item.first);
            // The settings are copied into the existing source instead of replacing it, so other
            // shapes with the same uuid follow the change. When the caller passes the document's
            // own source back, there is nothing to copy.
            if (existing != given) {
                existing->setData(given->getData());
                existing->changeName(given->getName());
                existing->changeParam(given->getParam());
            }
            existing->initialize();
        }
        // A source of another kind under that uuid stays; the reference is dropped.
    }
    shape->setDsIdList(ids);
    // Without usable ids, or with its sources switched off, the shape keeps the text it has.
    if (!ids.empty() && shape->dsEnabled()) shape->setText(mgr->getData(ids));
    // No lock of its own: shape edits call this while they hold the shape-list lock.
    if (m_content->checkShapesInList(ShapeList{shape})) notifyShapeChanged(ShapeList{shape});
}

std::shared_ptr<DatafeedMgr> DocEntity::getDatafeedMgr() const { return m_content->datafeedMgr; }

std::shared_ptr<DatafeedMgr> DocEntity::getDatafeedMgr(const ShapeList& list) const {
    return m_content->getShapesDatafeedMgr(list, false);
}

void DocEntity::setDatafeedMgr(std::shared_ptr<DatafeedMgr> mgr) {
    // updateDatafeed uses the manager without a null check, so null becomes an empty manager here.
    if (!mgr) mgr = std::make_shared<DatafeedMgr>();
    utils::LockGuard<utils::SharedMutex> lock(m_content->locks[DocContent::kDatafeedLock]);
    m_content->datafeedMgr = std::move(mgr);
}

ShapeList DocEntity::getSupportDsShapes(const ShapeList& list) const { return shapeUtil::getSupportDsShapes(list); }
