// The toolkit's messages in the log: debug lines only at the debug level, information and
// warnings in the log file alone, errors in the log file and on standard error.
// The SDK logger declares a member named emit: it comes before the toolkit's macro of that name.
#include "utils/logConsole.h"
#include "utils/logger.h"

#include "appTestMain.h"

#include "foundation/QtMessageLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

// Standard error of this process, sent to a file while the object lives.
class StderrCapture {
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    QByteArray text()
    {
        restore();
        QFile read(m_file.fileName());
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("(unreadable)");
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

}  // namespace

class QtMessageLogTest : public QObject {
    Q_OBJECT
private slots:
    void eachKindGoesWhereItBelongs()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        utils::LogMgr& log = utils::LogMgr::instance();
        const int previousLevel = log.logLevel();
        QCOMPARE(log.setLogFolder(folder.path().toStdString(), 2), SdkError(0));
        log.setLogLevel(utils::kLogInfo);
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        ternvale::installQtMessageLog();

        QByteArray console;
        {
            StderrCapture capture;
            qDebug() << "debug line at the info level";
            qInfo() << "information line";
            qWarning() << "warning line";
            qCritical() << "error line";
            log.setLogLevel(utils::kLogDebug);
            qDebug() << "debug line at the debug level";
            log.flush();
            console = capture.text();
        }
        qInstallMessageHandler(previous);
        utils::setLogConsoleLevel(utils::kLogWarn);
        log.setLogLevel(previousLevel);
        QFile file(QString::fromStdString(log.currentLogFile()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        log.setLogFolder(std::string(), 0);

        for (const char* line : {"information line", "warning line", "error line", "debug line at the debug level"})
            QVERIFY2(written.contains(line), line);
        QVERIFY(!written.contains("debug line at the info level"));
        QVERIFY(written.contains("[Qt] [warning]"));
        QVERIFY2(console.contains("error line"), console.constData());
        for (const char* line : {"information line", "warning line", "debug line"})
            QVERIFY2(!console.contains(line), console.constData());
    }
};

APP_TEST_MAIN(QtMessageLogTest)
#include "qtMessageLogTest.moc"
