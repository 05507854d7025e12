// The process-wide owner of the current UI settings record and of its file uiparam.cfg in the
// SDK's configuration folder. GUI thread only: callers copy the record out, change the copy,
// hand it back and save when the change should outlive the process.
#pragma once

#include "UiParam.h"

#include "utils/path.h"

class UiParamMgr {
public:
    static constexpr const char* kFileName = "uiparam.cfg";
    // The limits the editing dialogs give sizes and positions, in mm.
    static constexpr double minWidth = 0.01;
    static constexpr double maxWidth = 5000;
    static constexpr double minXAxis = -5000;
    static constexpr double maxXAxis = 5000;
    static constexpr double minYAxis = -5000;
    static constexpr double maxYAxis = 5000;

    // The manager, made on first use with the defaults and then the file's content.
    static UiParamMgr* instance();

    UiParam get() const { return m_param; }
    void set(const UiParam& param) { m_param = param; }

    // Reads uiparam.cfg into the current record. 0 also when there is no file (the record
    // keeps its values); the envelope's code when it does not read (the record unchanged).
    SdkError load();
    // Writes the current record, readable by the user alone since it holds the account token;
    // a failure leaves the old file as it was.
    SdkError save() const;

    static utils::path filePath();

private:
    UiParamMgr();
    UiParamMgr(const UiParamMgr&) = delete;
    UiParamMgr& operator=(const UiParamMgr&) = delete;

    UiParam m_param;
};
