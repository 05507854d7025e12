// The installed picture conversions.
#include "PictureConversions.h"

#include <mutex>

namespace {

std::mutex g_conversionsLock;
std::shared_ptr<PictureConversions> g_conversions;

}  // namespace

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
