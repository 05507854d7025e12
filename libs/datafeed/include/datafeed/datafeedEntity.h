// Abstract base of every data source: identity, name, current value, persistence, cloning
// and the per-mark cycle steps with their default behaviour.
#pragma once

#include "datafeed/datafeedParam.h"
#include "datafeed/datafeedTypes.h"
#include "param/seriObject.h"

#include "utils/uuid.h"

#include <memory>
#include <string>

// Cycle contract: markStart once per job, markLoopBegin once, then for every mark
// isDataReady, markOnceBegin, (mark), markOnceEnd; markLoopEnd and markFinished at the end.
// A step that returns bool returns false only together with a non-zero code.
class DatafeedEntity : public utils::Uuid {
public:
    explicit DatafeedEntity(DatafeedType type) : m_type(type) {}
    // Copies keep the uuid; assignment never does.
    DatafeedEntity(const DatafeedEntity&) = default;
    DatafeedEntity(DatafeedEntity&&) = default;
    virtual ~DatafeedEntity() = default;

    // Between sources of one kind only: copies name and value, each side keeps its uuid.
    virtual DatafeedEntity& operator=(const DatafeedEntity& other);
    virtual DatafeedEntity& operator=(DatafeedEntity&& other);

    virtual SdkError validate() const { return 0; }
    // Brings the value in line with the settings.
    virtual SdkError initialize() { return 0; }

    virtual bool markStart(const markContext&, SdkError&) { return true; }
    virtual bool markLoopBegin(const markContext&, SdkError&) { return true; }
    virtual DataStatus isDataReady(const markContext&, SdkError&) { return DataStatus::Ready; }
    virtual bool markOnceBegin(const markContext&, SdkError&) { return true; }
    virtual void markOnceEnd(const markContext&, SdkError&) {}
    virtual bool markLoopEnd(const markContext&, SdkError&) { return true; }
    virtual void markFinished(const markContext&) {}
    virtual void emergencyStop(const markContext&) {}

    // Stores the value through the split rule of the settings.
    virtual void setData(const std::wstring& text);

    // The base keys "type", "uuid", "name", "data".
    virtual SdkError save(SeriObject& obj) const;
    virtual SdkError load(const SeriObject& obj);

    // A new source of the same kind, value, name and settings, with a uuid of its own.
    virtual std::shared_ptr<DatafeedEntity> clone() const;

    virtual std::wstring getData() const { return m_data; }
    virtual const std::string& getName() const { return m_name; }
    virtual void changeName(const char* name) { m_name = name ? name : ""; }
    virtual void changeName(const std::string& name) { m_name = name; }
    virtual std::wstring getDescription() const { return m_data; }

    virtual const DatafeedParam& getParam() const = 0;
    virtual void changeParam(const DatafeedParam& param) = 0;

    DatafeedType type() const { return m_type; }

    // True when the last load read every setting, whatever initialize then answered:
    // the manager keeps such a source (a finished run, a missing file) as it was stored.
    bool loadedSettings() const { return m_loadedSettings; }

protected:
    // A kind's load ends here once its settings are read: records that, then initializes.
    SdkError finishLoad() {
        m_loadedSettings = true;
        return initialize();
    }

    // changeParam of a kind: copies param into target when it is that kind's record; a
    // record of another kind changes nothing and is logged.
    template <class P>
    bool assignParam(P& target, const DatafeedParam& param) {
        const auto* same = dynamic_cast<const P*>(&param);
        if (!same) {
            logWrongParam(param);
            return false;
        }
        target = *same;
        return true;
    }

    void logWrongParam(const DatafeedParam& param) const;

    const DatafeedType m_type;

private:

    std::string m_name;
    std::wstring m_data;
    bool m_loadedSettings = false;
};

// The substring rule on its own: positions count from 1, end is not included and a
// negative end means the end of the text; start above end gives the part reversed.
std::wstring applySplitRule(const std::wstring& text, int64_t splitStart, int64_t splitEnd);
