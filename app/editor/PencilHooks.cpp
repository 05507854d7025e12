// The pencil tool's hooks.
#include "PencilHooks.h"

namespace {
PencilHooks g_hooks;
}  // namespace

const PencilHooks& PencilHooks::current() { return g_hooks; }

void PencilHooks::set(PencilHooks hooks) { g_hooks = std::move(hooks); }
