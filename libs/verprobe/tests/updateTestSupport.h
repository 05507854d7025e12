// Shared pieces of the update library's tests: a temporary application folder with its
// updater.ini, the application object reading it, a loopback update server and the recording
// front end; file, zip and screenshot helpers.
#pragma once

#include "UpdateCheckApp.h"
#include "loopbackHttpServer.h"
#include "recordingFrontEnd.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace testsupport {

// The waits of a run for its dialog and of a hand-over for the closing main window, as the
// library has them.
constexpr unsigned long kStartDelayMs = 500;
constexpr unsigned long kHandOverDelayMs = 500;

void writeFile(const QString& path, const QByteArray& content);
QByteArray readFile(const QString& path);
// A shell script, made executable.
void writeScript(const QString& path, const QByteArray& body);
// A zip written with the toolkit's zip writer; a name ending in "/" is a folder.
QByteArray makeZip(const std::vector<std::pair<QString, QByteArray>>& entries);
QString sha256Hex(const QByteArray& bytes);
// Saves the widget as build/test/screens/<name>.png.
void saveScreen(QWidget& widget, const QString& name);
// Processes events until `done` or the time is up; returns `done()`.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000);

// Programs the library starts run detached, so nothing tells the test when they are done. While
// one of these lives, the test process adopts every detached program it starts; allEnded()
// waits until each adopted program has ended, after which a file it would have written is
// either there or will never be.
class AdoptedPrograms {
public:
    AdoptedPrograms();
    ~AdoptedPrograms();
    AdoptedPrograms(const AdoptedPrograms&) = delete;
    AdoptedPrograms& operator=(const AdoptedPrograms&) = delete;
    // True once no adopted program is left (within the time-out: a hang guard).
    bool allEnded(int timeoutMs = 60000);
    // How many adopted programs have ended so far.
    int ended() const { return m_ended; }

private:
    int m_ended = 0;
};

}  // namespace testsupport

// Each test gets its own application folder; the application object is made on demand, after
// the test has written the updater.ini it needs.
class UpdateAppTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString appPath(const QString& relative) const { return appFolder.filePath(relative); }
    // The user's settings folder, "ternvale" in the temporary configuration home.
    QString configPath(const QString& relative) const { return configFolder.filePath("ternvale/" + relative); }
    // Keys of [UpdateVer] (or "Group/Key" for another group).
    void writeIni(const QVariantMap& values);
    QVariant iniValue(const QString& key) const;
    // LocalVer and VersionUrl pointing at the loopback server, plus `extra`.
    void configure(const QString& localVersion, const QVariantMap& extra = {});
    UpdateCheckApp& startApp();

    QTemporaryDir appFolder;
    QTemporaryDir configFolder;  // the configuration home ($XDG_CONFIG_HOME) of the test
    LoopbackHttpServer server;
    RecordingFrontEnd ui;
    std::unique_ptr<UpdateCheckApp> app;
};
