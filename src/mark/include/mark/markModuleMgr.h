// Shapes to mark data: turns the shape list of a job into its MarkDataList, drives the job's
// variable-data sources through their per-mark cycle, and between pieces regenerates the texts
// of variable-text shapes and converts again only the top-level shapes whose text changed.
#pragma once

#include "mark/markData.h"

#include "param/markCtrlData.h"
#include "shape/shapeList.h"
#include "utils/mutex.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DatafeedEntity;
class DatafeedMgr;
class MarkControl;

class MarkModuleMgr {
public:
    explicit MarkModuleMgr(MarkControl* control);
    virtual ~MarkModuleMgr();
    MarkModuleMgr(const MarkModuleMgr&) = delete;
    MarkModuleMgr& operator=(const MarkModuleMgr&) = delete;

    // ---- job inputs ----
    // Replaces the shapes; their own pen numbers mark them until setShapePens says otherwise.
    void setShapeList(const ShapeList& shapes);
    // The pen of each shape of the list, in list order: every path of shape i (its members,
    // fills and pictures included) is marked with pens[i]. Empty: the shapes' own pens.
    void setShapePens(std::vector<uint8_t> pens);
    const std::vector<uint8_t>& getShapePens() const { return m_shapePens; }
    void setDatafeedMgr(const std::shared_ptr<DatafeedMgr>& mgr);
    // Ready-made mark data: shapes and data sources are dropped, the data stays as given.
    void setMarkData(const MarkDataList& list);
    const ShapeList& getShapeList() const { return m_shapeList; }
    std::shared_ptr<DatafeedMgr> getDatafeedMgr() const;
    // Read on the job's thread between checkNextData and leaveMarkOnce.
    const MarkDataList& getMarkData();
    void clearMarkData();

    virtual bool isEmpty() const;

    // ---- the job protocol: markStart, per piece checkNextData and leaveMarkOnce, markEnd ----
    virtual SdkError markStart();
    virtual SdkError markEnd();
    virtual SdkError markStop();
    // 0 ready (changed shapes converted), 0x300050 data not ready, 0x300051 no further data.
    virtual SdkError checkNextData();
    virtual SdkError leaveMarkOnce();

    // ---- conversion ----
    virtual SdkError updateShapeContent();
    virtual SdkError convertShapeData();
    virtual SdkError convertRealShapeData(const std::shared_ptr<ShapeEntity>& shape, MarkData& data);
    virtual SdkError convertImageShapeData(const std::shared_ptr<ShapeEntity>& shape, MarkData& data);
    virtual SdkError convertVirtualShapeData(const std::shared_ptr<ShapeEntity>& shape, MarkData& data);
    virtual SdkError sortData();
    virtual void updateContext();
    // The job's parameters and counts as a data source sees them, written into context.
    void fillContext(markContext& context) const;
    // Replaces the job's data-source manager (the job's thread; a stop may read it meanwhile).
    void setFeed(std::shared_ptr<DatafeedMgr> mgr);
    // Flattens the shape list into the entries of the mark data; always 0.
    virtual SdkError initConverShapeMap();
    virtual SdkError checkGroupShapeData(std::shared_ptr<ShapeEntity> root, std::shared_ptr<ShapeEntity> shape,
                                         ShapeList& out);

    // ---- observation ----
    const ShapeList& pendingShapes() const { return m_pendingShapes; }
    // The entry of a shape that is converted on its own, or -1.
    int indexOf(const std::shared_ptr<ShapeEntity>& shape) const;

protected:
    using ShapePair = std::pair<std::shared_ptr<ShapeEntity>, std::shared_ptr<ShapeEntity>>;

    // Appends the shape to the pending list unless it is already there.
    void queue(const std::shared_ptr<ShapeEntity>& shape);
    bool hasSources() const;
    // Whether the variable text at position i of readableShapes, whose text is now current,
    // needs its top-level shape converted again.
    bool textChanged(size_t i, const std::wstring& current);
    // Remembers the texts a top-level shape was converted with.
    void recordTexts(const ShapeEntity* root);
    // The text the sources of the variable text at position i give now, or false when it
    // names no source.
    bool sourceText(size_t i, std::wstring& text) const;

    ShapeList m_shapeList;
    std::map<std::shared_ptr<ShapeEntity>, int32_t> m_shapeIndexMap;
    std::vector<ShapePair> m_readableShapes;  // (variable text, its top-level shape)
    ShapeList m_pendingShapes;
    std::shared_ptr<DatafeedMgr> m_datafeedMgr;
    MarkDataList m_markDataList;
    markContext m_context;
    MarkControl* m_control;
    utils::Mutex m_mutex;
    mutable std::mutex m_feedMutex;  // m_datafeedMgr's replacement against a stop's read

private:
    // What the job keeps of each variable text, beside readableShapes.
    struct TextState {
        int32_t entry = -1;         // its entry when it is a top-level shape, else -1
        bool converted = false;     // convertedText holds the text its top-level shape was converted with
        std::wstring convertedText;
        // Its sources in id order, found once per job in the job's own manager (sourcesOf), so
        // that a piece reads them without a search by id.
        bool namesSources = false;
        std::vector<std::shared_ptr<DatafeedEntity>> sources;
    };

    std::unordered_set<const ShapeEntity*> m_pendingSet;
    std::vector<TextState> m_textStates;
    std::unordered_map<const ShapeEntity*, std::vector<size_t>> m_textsOfRoot;  // positions in readableShapes
    std::shared_ptr<DatafeedMgr> m_sourcesOf;  // held, so that no other manager takes its address
    std::vector<uint8_t> m_shapePens;  // per shape of the list, or empty
    // The pen every path of an entry is marked with, when the job gives its shapes pens.
    std::unordered_map<const ShapeEntity*, uint8_t> m_entryPens;
    size_t m_sourceCount = 0;  // sources in the job's own manager
};
