// The link to the tool registry.
#include "ToolRegistryLink.h"

namespace {
ToolRegistryLink* (*g_registry)() = nullptr;
}  // namespace

ToolRegistryLink* ToolRegistryLink::instance() { return g_registry != nullptr ? g_registry() : nullptr; }

void ToolRegistryLink::setRegistry(ToolRegistryLink* (*registry)()) { g_registry = registry; }
