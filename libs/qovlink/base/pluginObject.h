// What the SDK's plug-in receivers share: the name test that makes two descriptors the same
// plug-in, and the objects a descriptor makes, given back to it when their last user goes.
#pragma once

#include "shape/importerBaseEntity.h"

#include <cstring>
#include <memory>

namespace qovlink {

// Both descriptors and both names present, the names equal byte for byte.
inline bool samePluginName(const PluginInterface* a, const PluginInterface* b) {
    return a && b && a->name && b->name && std::strcmp(a->name, b->name) == 0;
}

// A new object of the plug-in, released through its destroyInstance; the descriptor (and with
// it the code of the plug-in) is kept while the object lives. Null when none was made.
template <class T>
std::shared_ptr<T> makePluginObject(const std::shared_ptr<PluginInterface>& plugin) {
    T* made = static_cast<T*>(plugin->createInstance());
    if (!made) return nullptr;
    return std::shared_ptr<T>(made, [plugin](T* object) { plugin->destroyInstance(object); });
}

}  // namespace qovlink
