/*
 * Keeps the plan dialog's settings as a JSON document in the configuration folder. A single
 * template lists the keys for both directions, so loading and saving agree on names. The
 * process-wide holder is built at the first instance() call and loads the file then; its
 * destructor saves.
 */
#include "MultiFileParam.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"
#include "utils/errorHandle.h"

namespace {
constexpr const char* kFileName = "multifileparam.cfg";
constexpr const char* kFileExtension = ".cfg";
}  // namespace

// The key strings are the file format: renaming one makes the value in existing files unreachable
// under the new name.
template <class Io>
SdkError MultiFileParam::fields(Io& io)
{
    SERI_KEY(io.value("PlanName", PlanName));
    SERI_KEY(io.value("samePort", samePort));
    SERI_KEY(io.value("triggerPort", triggerPort));
    SERI_KEY(io.value("previewShapes", previewShapes));
    SERI_KEY(io.value("previewAll", previewAll));
    SERI_KEY(io.value("pulsePattern", pulsePattern));
    // The last key's failure is returned whatever the handler answers.
    if (SdkError e = io.value("timeInterval", timeInterval)) {
        utils::passOrAbort(e);
        return e;
    }
    return 0;
}

SdkError MultiFileParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError MultiFileParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

MultiFileParamMgr* MultiFileParamMgr::s_instance = nullptr;

MultiFileParamMgr* MultiFileParamMgr::instance()
{
    if (s_instance == nullptr)
        s_instance = new MultiFileParamMgr();
    return s_instance;
}

MultiFileParamMgr::MultiFileParamMgr()
{
    load();
}

MultiFileParamMgr::~MultiFileParamMgr()
{
    save();
}

utils::path MultiFileParamMgr::filePath()
{
    return QovDirMgr::configPath().join(kFileName);
}

SdkError MultiFileParamMgr::load()
{
    const utils::path file = filePath();
    if (!file.isExist())
        return 0;
    SeriDocument doc(utils::JsonLoad{});
    doc.readFromFile(file);
    return m_param.load(doc);
}

SdkError MultiFileParamMgr::save()
{
    SeriDocument doc(utils::JsonSave{}, kFileExtension);
    // A field that fails to save ends here, before the file is written, so the stored file keeps
    // its former content.
    if (SdkError e = m_param.save(doc))
        return e;
    return doc.writeToFile(filePath(), SeriOption());
}
