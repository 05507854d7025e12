// Modules of the application opened on first use (the web pages, the charts): each is a library
// in the SDK's plug-in folder whose one export returns the module's object.
#pragma once

#include <QString>

namespace first_use_module {

// <folder>/<fileName>, the folder being the SDK's plug-in folder when none is given.
QString path(const QString& folder, const char* fileName);

// Opens the module at path(folder, fileName) and returns its entry point. The library is kept for
// the process (the objects it makes must outlive every user). Null, with "<what> unavailable:
// <reason>" in the log, when it cannot be opened or has no such entry; a later call tries again.
void* entryPoint(const QString& folder, const char* fileName, const char* entryName, const char* what);

// The module's one object, made by its entry `extern "C" Module* <entryName>()`; null as above.
template <class Module>
Module* open(const QString& folder, const char* fileName, const char* entryName, const char* what)
{
    const auto entry = reinterpret_cast<Module* (*)()>(entryPoint(folder, fileName, entryName, what));
    return entry != nullptr ? entry() : nullptr;
}

}  // namespace first_use_module
