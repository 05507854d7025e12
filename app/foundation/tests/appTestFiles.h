// Files the application tests write: fixtures beside the test program and screenshots of the
// windows under test.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <QtTest>

namespace app_test {

// Writes `content` to `path`, creating the folders above it.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Saves the shown widget as "<folder>/<name>.png".
inline void saveScreenshot(QWidget& widget, const QString& folder, const QString& name)
{
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QDir().mkpath(folder);
    const QString file = folder + "/" + name + ".png";
    QVERIFY(widget.grab().save(file));
    QVERIFY(QFileInfo(file).size() > 0);
}

}  // namespace app_test
