// Reading and writing uiparam.cfg through the serialised-file envelope.
#include "UiParamMgr.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"

namespace {
// Moves the settings record between memory and its file: the record knows its own keys, a
// SeriDocument carries them, and the first call of instance() triggers a load.
constexpr const char* kFileExtension = ".cfg";
}

UiParamMgr* UiParamMgr::instance()
{
    static UiParamMgr mgr;
    return &mgr;
}

UiParamMgr::UiParamMgr()
{
    // The result is dropped: when the document cannot be read, the defaults stay in place.
    load();
}

utils::path UiParamMgr::filePath()
{
    return QovDirMgr::configPath().join(kFileName);
}

SdkError UiParamMgr::load()
{
    const utils::path file = filePath();
    if (!file.isExist())
        return 0;
    SeriDocument doc(utils::JsonLoad{});
    if (SdkError e = doc.readFromFile(file))
        return e;
    return m_param.load(doc);
}

SdkError UiParamMgr::save() const
{
    SeriDocument doc(utils::JsonSave{}, kFileExtension);
    if (SdkError e = m_param.save(doc))
        return e;
    return doc.writeToFile(filePath(), SeriOption(), utils::wo_mmfile::kPrivateMode);
}
