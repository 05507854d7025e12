// Installs a new build of the application from a gzip-compressed tar archive, or hands the
// archive to the installation's update script when there is one. The archive is copied into a
// work folder of the installation, its entries are checked (no absolute names, no ".."), it is
// unpacked into a staging folder there, and only then are its files moved into place, each
// replaced file kept aside until all have moved, so a failure leaves the installation as it was.
// Programs run through a CommandRunner with argument lists.
#pragma once

#include <QString>

class CommandRunner;

class AppUpgrade {
public:
    // Result codes; their messages are Translate::upgradeAppError's.
    enum Result {
        kOk = 0,
        kArchiveMissing = 2,
        kBackupFailed = 4,
        kScriptFailed = 5,
        kCopyFailed = 6,
        kUnpackFailed = 7,
    };

    struct Options {
        CommandRunner* runner = nullptr;  // null: programs run as child processes
        QString targetFolder;             // empty: the folder above the application folder
        // empty: "vrex_update.sh" among the installation's shipped files (AppData_Folder), never
        // one in the working folder, where anyone could plant a script that would run with the
        // user's rights. A package manager's installation ships none: it is upgraded by the
        // package manager.
        QString scriptPath;
    };

    AppUpgrade();
    explicit AppUpgrade(const Options& options);

    QString targetFolder() const { return m_targetFolder; }
    QString scriptPath() const { return m_scriptPath; }
    bool hasScript() const;

    // Makes the update script executable for everyone; false when that fails.
    bool prepareScript();
    // Runs the update script with `argument` (left out when empty) and the archive; kOk when it
    // exits with 0, else kScriptFailed.
    int runScript(const QString& argument, const QString& archive);
    // Copy, check, unpack and move into the target folder.
    int localUpgrade(const QString& archive);
    // Flushes written files to the disk.
    void sync();

    // Whether a name listed by the archive stays inside the folder it is unpacked in.
    static bool isSafeEntryName(const QString& name);

private:
    int unpackChecked(const QString& copy, const QString& staging);
    int moveIntoPlace(const QString& staging, const QString& backup);

    CommandRunner& m_runner;
    QString m_targetFolder;
    QString m_scriptPath;
};
