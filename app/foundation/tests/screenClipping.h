// The check that goes with the screenshots: no label or button text wider than its widget, in
// either language. Header-only, for the test programs of the application's folders.
#pragma once

#include "foundation/tests/screenLanguages.h"

#include <QTextDocument>

namespace AppScreens {

// Texts of shown labels and buttons that are wider than the room the widget gives them (cut at
// its edge or elided), each with where it was found. Word-wrapped and rich-text labels lay their
// text out over several lines and are left out.
inline QStringList clippedTexts(QWidget* root)
{
    QStringList found;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        QString text;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || Qt::mightBeRichText(label->text()))
                continue;
            text = label->text();
            room = label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            room = button->contentsRect().width();
            if (!button->icon().isNull())
                room -= button->iconSize().width();
        } else {
            continue;
        }
        text.remove(QLatin1Char('&'));
        int need = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            need = qMax(need, w->fontMetrics().horizontalAdvance(line));
        if (!text.trimmed().isEmpty() && need > room)
            found << QStringLiteral("%1 '%2': %3 (%4 px for %5 px)")
                         .arg(w->metaObject()->className(), w->objectName(), text)
                         .arg(need)
                         .arg(room);
    }
    return found;
}

// Builds the window through `build` in English and in Chinese, shows it and returns its clipped
// texts, each marked with the language. The language in use before the call is restored.
inline QStringList clippedInBothLanguages(const std::function<std::unique_ptr<QWidget>()>& build)
{
    const QString previousFolder = CUiPropertyObj::getLanguageDirection();
    const QString previousLanguage = CUiPropertyObj::getCurrentLanguage();
    CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
    QStringList clipped;
    for (const char* language : {"tr_en", "tr_chs"}) {
        CUiPropertyObj::setCurrentLanguage(QLatin1String(language));
        std::unique_ptr<QWidget> window = build();
        window->show();
        QTest::qWaitForWindowExposed(window.get());
        for (const QString& text : clippedTexts(window.get()))
            clipped << QStringLiteral("%1: %2").arg(QLatin1String(language), text);
    }
    CUiPropertyObj::setLanguageDirection(previousFolder);
    if (!previousLanguage.isEmpty())
        CUiPropertyObj::setCurrentLanguage(previousLanguage);
    return clipped;
}

}  // namespace AppScreens
