// Screenshots of the property dialogs as the application shows them: the theme's style sheet
// applied to the whole application with its text colours, in English and in Chinese.
#pragma once

#include "foundation/loadStyleFile.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/themeResources.h"

#include <QApplication>

namespace properties_test {

// Saves screens/<name>.png and screens/<name>_zh_CN.png of the window the factory builds and
// returns the texts shown in the wrong language.
inline QStringList saveThemedScreens(const QString& name, const std::function<std::unique_ptr<QWidget>()>& build)
{
    const QString previous = qApp->styleSheet();
    const QPalette previousPalette = QApplication::palette();
    QMap<QString, QString> variables;
    qApp->setStyleSheet(ternvale::loadStyleFile(ternvale::Theme_QssFilePath(QStringLiteral("main.qss")), &variables));
    QApplication::setPalette(ternvale::themeTextPalette(previousPalette, variables));
    const QStringList wrong = AppScreens::saveInBothLanguages(name, build);
    qApp->setStyleSheet(previous);
    QApplication::setPalette(previousPalette);
    return wrong;
}

}  // namespace properties_test
