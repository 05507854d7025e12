// The installed picture conversions, and the conversions of the module loaded on first use.
#include "PictureConversions.h"

#include "foundation/firstUseModule.h"

#include <mutex>

namespace {

std::mutex g_conversionsLock;
std::shared_ptr<PictureConversions> g_conversions;

// Passes each conversion to the module, loading it at the first one. Conversions come from
// worker threads: the first of two at once loads the module and the second waits for it.
class ModuleConversions : public PictureConversions {
public:
    explicit ModuleConversions(QString folder) : m_folder(std::move(folder)) {}

    int img2svg(const QString& bitmap, const QString& svg) override
    {
        PictureConversions* module = loaded();
        return module != nullptr ? module->img2svg(bitmap, svg) : -1;
    }

    int pdfToSvg(const QString& pdf, const QString& output) override
    {
        PictureConversions* module = loaded();
        return module != nullptr ? module->pdfToSvg(pdf, output) : 0;
    }

private:
    PictureConversions* loaded()
    {
        std::lock_guard<std::mutex> lock(m_loadLock);
        if (m_module == nullptr)
            m_module = first_use_module::open<PictureConversions>(m_folder, kModuleFileName, kEntryName,
                                                                  "picture conversions");
        return m_module;
    }

    const QString m_folder;
    std::mutex m_loadLock;
    PictureConversions* m_module = nullptr;  // the module's own object, kept for the process
};

}  // namespace

std::shared_ptr<PictureConversions> PictureConversions::fromModule(const QString& folder)
{
    return std::make_shared<ModuleConversions>(folder);
}

void PictureConversions::install(std::shared_ptr<PictureConversions> conversions)
{
    std::lock_guard<std::mutex> lock(g_conversionsLock);
    g_conversions = std::move(conversions);
}

std::shared_ptr<PictureConversions> PictureConversions::installed()
{
    std::lock_guard<std::mutex> lock(g_conversionsLock);
    return g_conversions;
}
