// The folders the SDK and the application work in: the project folder and the folders for
// logs, system files, languages, fonts, plug-ins, user data, configuration and documents.
//
// Unless a setter moves them, the folders are the user's own, never the working folder:
//   project, system, lang, fonts, user, docs  under $XDG_DATA_HOME/qovlink   (~/.local/share)
//   config                                    $XDG_CONFIG_HOME/qovlink/config (~/.config)
//   logs                                      $XDG_STATE_HOME/qovlink/logs    (~/.local/state)
// The plug-in folder belongs to the installation and is found from the SDK library's own file.
// The folders are fixed on first use; nothing guards them, so setters run before other threads.
#pragma once

#include "utils/path.h"

class QovDirMgr {
public:
    // The project folder; the per-user data folder unless set.
    static const utils::path& projectPath();
    // Stores folder as the project folder and moves every derived folder under it (see
    // initProjectAllPath).
    static void setProjectPath(const utils::path& folder);

    static const utils::path& logPath();
    static const utils::path& systemPath();
    static const utils::path& langPath();
    static const utils::path& fontPath();
    static const utils::path& userPath();
    // The installation's plug-in folder, found from the SDK library's own file, so that the
    // application and any other program using the SDK agree: "plugs" inside the library's
    // folder ("<prefix>/lib/ternvale" gives "<prefix>/lib/ternvale/plugs"); the SDK of the
    // build tree takes the build tree's plug-in folder. Never the working folder.
    static const utils::path& pluginPath();

    // Each stores one folder; nothing else changes.
    static void setLogPath(const utils::path& folder);
    static void setSystemPath(const utils::path& folder);
    static void setLangPath(const utils::path& folder);
    static void setFontPath(const utils::path& folder);
    static void setPluginPath(const utils::path& folder);
    // Stores the user folder and moves the configuration and documents folders to its
    // "config" and "docs" children.
    static void setUserPath(const utils::path& folder);

    // The configuration folder; when it is empty, first the user folder's "config" child.
    static const utils::path& configPath();
    // The documents folder; when it is empty, first the user folder's "docs" child.
    static const utils::path& docPath();

    // folder joined with name, or folder itself when name is null. The result lives in one
    // shared holder that the next call overwrites: copy it before calling again, from one
    // thread at a time.
    static const utils::path& filePath(const utils::path& folder, const wchar_t* name);

    // Creates the folders that are missing (logs, system, lang, fonts, user, config, docs), with
    // the folders above them; the project folder itself is not created, nor the plug-in folder
    // (the installation's, only read). A folder that cannot be made is left to the file
    // operations in it to report.
    static void init();
};

// Sets the plug-in, log, system, language, font, user, configuration and documents folders for
// the project folder: its "logs", "system", "lang", "fonts", "user", "config" and "docs"
// children, the plug-in folder the installation's. Does not store project itself; returns it.
utils::path initProjectAllPath(const utils::path& project);
