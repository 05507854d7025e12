// The settings the multi-file plan dialog remembers (multifileparam.cfg in the configuration
// folder) and their process-wide holder.
#pragma once

#include "param/seriObject.h"
#include "utils/path.h"
#include "utils/sdkError.h"

#include <string>

struct MultiFileParam {
    std::string PlanName;        // full path of the plan last used (UTF-8)
    int samePort = 0;            // 0 first match, 1 fewest marks first, 2 all matches
    int triggerPort = -1;        // trigger input 0 to 4, -1 none
    bool previewShapes = false;
    bool previewAll = false;
    int pulsePattern = 0;        // kept and stored unchanged
    int timeInterval = 50;       // kept and stored unchanged

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

class MultiFileParamMgr {
public:
    static MultiFileParamMgr* instance();
    ~MultiFileParamMgr();

    // A missing file is no error: the values stay.
    SdkError load();
    SdkError save();
    static utils::path filePath();

    MultiFileParam m_param;

private:
    MultiFileParamMgr();
    static MultiFileParamMgr* s_instance;
};
