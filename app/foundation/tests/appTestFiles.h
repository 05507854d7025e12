// Files the application tests write: fixtures beside the test program and screenshots of the
// windows under test, with the checks that go with a screenshot.
#pragma once

#include "screenClipping.h"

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

// Saves the shown widget as "<folder>/<name>.png" and checks what it shows: no text cut by its
// widget, no blank button, no button picture that does not load, no dialog without a title
// (screenClipping.h; windows named there as known faults only warn).
inline void saveScreenshot(QWidget& widget, const QString& folder, const QString& name)
{
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QDir().mkpath(folder);
    const QString file = folder + "/" + name + ".png";
    QVERIFY(widget.grab().save(file));
    QVERIFY(QFileInfo(file).size() > 0);
    const QStringList faults = AppScreens::clippedTexts(&widget) + AppScreens::blankButtonsAndTitles(&widget);
    for (const QString& fault : faults)
        qWarning().noquote() << (AppScreens::layoutFaultsAreKnown(name) ? "known layout fault:" : "screen check:")
                             << name << fault;
    if (!AppScreens::layoutFaultsAreKnown(name))
        QVERIFY2(faults.isEmpty(), qPrintable(name + ": " + faults.join(QStringLiteral("; "))));
}

}  // namespace app_test
