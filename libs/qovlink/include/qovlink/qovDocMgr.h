// The SDK's open documents: every document the SDK creates, opens, imports or saves under a
// new name is listed here, one of them is current, and the document importers of the enabled
// document plug-ins turn foreign files into new documents.
#pragma once

#include "param/seriDocument.h"
#include "qovlink/docImporterBaseEntity.h"
#include "utils/mutex.h"
#include "utils/path.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QovDoc;

class QovDocMgr {
public:
    static QovDocMgr* instance();
    ~QovDocMgr();

    // A new empty document with the pens of parameter set 0, titled name, or DocN when name is
    // null; it becomes current when no document is.
    std::shared_ptr<QovDoc> createDoc(const wchar_t* name);
    // The listed document opened from exactly this path (error untouched), else a new one
    // opened from it and listed whatever the open gave (its result in error).
    std::shared_ptr<QovDoc> openDoc(const wchar_t* path, SdkError& error);
    // A new document filled by the first importer whose file types match the file's name;
    // null and kNotSupported when none does. The importer's error is left in error.
    std::shared_ptr<QovDoc> importDocFile(const utils::path& file, SdkError& error);
    // Closes the document and delists it; kIllegalParam for null.
    SdkError closeDoc(const std::shared_ptr<QovDoc>& doc);
    // Saves the document under path and lists it when that succeeds.
    SdkError saveAs(const std::shared_ptr<QovDoc>& doc, const wchar_t* path, SeriOption option);

    // The first listed document whose file name (last component of its path) is name.
    std::shared_ptr<QovDoc> getDoc(const wchar_t* fileName) const;
    // The first listed document with this uuid text.
    std::shared_ptr<QovDoc> getDoc(const std::string& uuid) const;
    std::vector<std::shared_ptr<QovDoc>> getDocList() const;
    // The only listed document, else the listed one that was made current, else null.
    std::shared_ptr<QovDoc> getCurrentDoc() const;
    void setCurrentDoc(const std::shared_ptr<QovDoc>& doc);
    // Empties the list; the current id and the importers stay.
    void reset();

    // Importers of document plug-ins (type kPluginDocument); other types are accepted and
    // ignored. kAlreadyRegistered for a second plug-in of the same name.
    SdkError enablePlugin(const std::shared_ptr<PluginInterface>& plugin);
    SdkError disablePlugin(const std::shared_ptr<PluginInterface>& plugin);
    void disableAllPlugin();
    std::vector<FileExtension> supportDocFileTypes() const;

private:
    QovDocMgr() = default;

    std::map<std::shared_ptr<PluginInterface>, std::shared_ptr<DocImporterBaseEntity>> m_importers;
    mutable utils::SharedMutex m_importerLock;
    std::vector<std::shared_ptr<QovDoc>> m_docs;
    mutable utils::SharedMutex m_listLock;
    std::string m_currentId;
};
