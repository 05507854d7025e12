// Shared pieces of the update library's tests.
#include "updateTestSupport.h"

#include "UpdateProgressThread.h"
#include "UtilsApi.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <QWidget>
#include <QtGui/private/qzipwriter_p.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>

namespace testsupport {

// Supplies the helpers the tests share and the fixture that gives each test a clean start. Set-up
// removes the library's delays and points its folders at temporary ones; a test then writes its
// settings and only afterwards creates the application object. Tear-down destroys that object
// before it restores the delays and clears the folders. Waiting goes through one polling loop that
// runs Qt events on the calling thread, and the wait for detached programs is built on it.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion leaves only this function, so the calling test carries on without the
    // file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeScript(const QString& path, const QByteArray& body)
{
    writeFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

QByteArray makeZip(const std::vector<std::pair<QString, QByteArray>>& entries)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QZipWriter writer(&buffer);
        for (const auto& [name, content] : entries) {
            if (name.endsWith('/'))
                writer.addDirectory(name);
            else
                writer.addFile(name, content);
        }
        // close() writes the zip's central directory, without which the buffer holds no readable
        // archive.
        writer.close();
    }
    return buffer.data();
}

QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

void saveScreen(QWidget& widget, const QString& name)
{
    QDir().mkpath(VERPROBE_SCREENS_DIR);
    widget.grab().save(QString("%1/%2.png").arg(VERPROBE_SCREENS_DIR, name));
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() leaves deferred deletions alone, so objects released with deleteLater()
        // are destroyed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    // The condition is asked once more after the loop, so it must bear being called again after it
    // was true.
    return done();
}

AdoptedPrograms::AdoptedPrograms()
{
    // As a subreaper this process becomes the parent of orphaned descendants in place of init,
    // which lets waitpid() see them.
    EXPECT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1L, 0L, 0L, 0L), 0) << "cannot adopt detached programs";
}

AdoptedPrograms::~AdoptedPrograms()
{
    allEnded();
    prctl(PR_SET_CHILD_SUBREAPER, 0L, 0L, 0L, 0L);
}

bool AdoptedPrograms::allEnded(int timeoutMs)
{
    return waitFor(
        [this] {
            for (;;) {
                // A positive pid is one ended child, and the loop goes on to the next. Zero means
                // some still run, so the caller polls again; -1 with ECHILD means none is left.
                const pid_t pid = waitpid(-1, nullptr, WNOHANG);
                if (pid > 0) {
                    ++m_ended;
                    continue;
                }
                return pid < 0 && errno == ECHILD;
            }
        },
        timeoutMs);
}

}  // namespace testsupport

void UpdateAppTest::SetUp()
{
    // The tests drive the dialogs themselves and their main window is no application's: the
    // waits for a dialog or the wait cursor to be seen and a window to close go (their lengths
    // are checked apart).
    UpdateProgressThread::setStartDelay(0);
    UpdateCheckApp::setHandOverDelay(0);
    UpdateCheckApp::setDisplayPauses(false);
    ASSERT_TRUE(appFolder.isValid());
    ternvale::UtilsApi::setAppFolder(appFolder.path());
    ternvale::UtilsApi::setConfigFolder(configPath(""));
}

void UpdateAppTest::TearDown()
{
    app.reset();
    UpdateProgressThread::setStartDelay(testsupport::kStartDelayMs);
    UpdateCheckApp::setHandOverDelay(testsupport::kHandOverDelayMs);
    UpdateCheckApp::setDisplayPauses(true);
    ternvale::UtilsApi::setAppFolder(QString());
    ternvale::UtilsApi::setConfigFolder(QString());
}

void UpdateAppTest::writeIni(const QVariantMap& values)
{
    QSettings settings(configPath("updater.ini"), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    // A key without a slash belongs to the default group: LocalVer is stored as
    // UpdateVer/LocalVer.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        settings.setValue(it.key().contains('/') ? it.key() : "UpdateVer/" + it.key(), it.value());
}

QVariant UpdateAppTest::iniValue(const QString& key) const
{
    QSettings settings(configPath("updater.ini"), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key.contains('/') ? key : "UpdateVer/" + key);
}

void UpdateAppTest::configure(const QString& localVersion, const QVariantMap& extra)
{
    QVariantMap values = extra;
    // The argument wins over a LocalVer in `extra`, whereas the address and language below are
    // only defaults that `extra` may replace.
    values.insert("LocalVer", localVersion);
    if (!values.contains("VersionUrl"))
        values.insert("VersionUrl", server.baseUrl());
    if (!values.contains("UiLanguage"))
        values.insert("UiLanguage", "en_US");
    writeIni(values);
}

UpdateCheckApp& UpdateAppTest::startApp()
{
    // On a second call the new object is constructed before the old one is destroyed, and earlier
    // references then dangle.
    app = std::make_unique<UpdateCheckApp>();
    return *app;
}
