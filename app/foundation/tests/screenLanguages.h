// Screenshots of a window in both shipped languages, and the checks that go with them: the English
// window shows no Chinese text, the Chinese window shows no English text that a Chinese
// catalogue would have translated, and in both no text is cut, no button is blank and no dialog
// lacks a title (screenClipping.h). Header-only, for the test programs of every application
// folder (they add app/foundation/tests to their include path and pass SHOWS_WINDOWS to
// app_add_test).
#pragma once

#include "foundation/CUiPropertyObj.h"
#include "foundation/tests/screenClipping.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>

namespace AppScreens {

inline bool hasCjk(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x3000 && u <= 0x303F) ||
            (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// Every text a user reads on `root` and its children, each prefixed with where it was found.
// What the user typed (line edit contents, item view rows) is data, not the program's text.
inline QStringList visibleTexts(QWidget* root)
{
    QStringList texts;
    auto add = [&texts](const QObject* where, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << QStringLiteral("%1 '%2': %3").arg(where->metaObject()->className(), where->objectName(), text);
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w->isWindow())
            add(w, w->windowTitle());
        add(w, w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        if (auto* box = qobject_cast<QGroupBox*>(w))
            add(w, box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            add(w, edit->placeholderText());
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
        if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                add(w, header->model()->headerData(i, header->orientation()).toString());
        for (const QAction* action : w->actions())
            add(action, action->text());
    }
    return texts;
}

inline QStringList cjkTexts(QWidget* root)
{
    QStringList found;
    for (const QString& text : visibleTexts(root))
        if (hasCjk(text.section(QStringLiteral(": "), 1)))
            found << text;
    return found;
}

// The English source texts that some folder's Chinese catalogue translates.
inline QSet<QString> chineseCatalogueSources()
{
    QSet<QString> sources;
    QDirIterator it(QStringLiteral(APP_SOURCE_DIR), {QStringLiteral("*_chs.ts"), QStringLiteral("tr_chs.ts")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly) || it.filePath().contains(QStringLiteral("/tests/")))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("source"))
                sources.insert(xml.readElementText());
    }
    return sources;
}

// The texts of `root` in the wrong language for the one shown: in English, texts with Chinese
// characters; in Chinese, English texts that a Chinese catalogue translates but that show
// untranslated.
inline QStringList wrongLanguageTexts(QWidget* root, bool chinese)
{
    if (!chinese)
        return cjkTexts(root);
    // The catalogues do not change while the tests run: read them once per program.
    static const QSet<QString> chineseSources = chineseCatalogueSources();
    QStringList found;
    for (const QString& text : visibleTexts(root))
        if (chineseSources.contains(text.section(QStringLiteral(": "), 1)))
            found << text;
    return found;
}

// Saves screens/<name>.png (screens/<name>_zh_CN.png when `chinese`) of `window`, which is shown
// in the current language, and returns what is wrong with it: the texts in the wrong language
// (with Chinese characters in English; in Chinese, texts that a Chinese catalogue translates but
// that still show untranslated), then the texts cut by their widgets, the blank buttons, the
// pictures that do not load and a dialog without a title.
inline QStringList checkShownScreen(const QString& name, QWidget* window, bool chinese)
{
    const QString screens = QStringLiteral(APP_SCREENS_DIR);
    QDir().mkpath(screens);
    QStringList wrong;
    if (!QTest::qWaitForWindowExposed(window))
        wrong << QStringLiteral("%1: window not shown").arg(name);
    // What showing set going (a panel widening to its page, layouts that follow) settles
    // before the user looks.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString file = screens + '/' + name + (chinese ? QStringLiteral("_zh_CN.png") : QStringLiteral(".png"));
    if (!window->grab().save(file))
        wrong << QStringLiteral("%1: cannot save %2").arg(name, file);
    const QString language = chinese ? QStringLiteral("Chinese") : QStringLiteral("English");
    QStringList layout;
    for (const QString& text : clippedTexts(window))
        layout << QStringLiteral("%1 %2 cut: %3").arg(language, name, text);
    for (const QString& text : blankButtonsAndTitles(window))
        layout << QStringLiteral("%1 %2: %3").arg(language, name, text);
    if (layoutFaultsAreKnown(name)) {
        for (const QString& fault : layout)
            qWarning().noquote() << "known layout fault:" << fault;
    } else {
        wrong << layout;
    }
    for (const QString& text : wrongLanguageTexts(window, chinese))
        wrong << QStringLiteral("%1 %2: %3").arg(language, name, text);
    return wrong;
}

// A comparison of lists names only their sizes: each finding is told here.
inline void tellFindings(const QStringList& wrong)
{
    for (const QString& finding : wrong)
        qWarning().noquote() << "screen check:" << finding;
}

// Builds the window through `build` once in English and once in Chinese, shows it, and returns
// what checkShownScreen() finds in either. The language in use before the call is restored.
inline QStringList saveInBothLanguages(const QString& name, const std::function<std::unique_ptr<QWidget>()>& build)
{
    const QString previousFolder = CUiPropertyObj::getLanguageDirection();
    const QString previousLanguage = CUiPropertyObj::getCurrentLanguage();
    CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));

    QStringList wrong;
    for (const bool chinese : {false, true}) {
        CUiPropertyObj::setCurrentLanguage(chinese ? QStringLiteral("tr_chs") : QStringLiteral("tr_en"));
        std::unique_ptr<QWidget> window = build();
        window->show();
        wrong << checkShownScreen(name, window.get(), chinese);
    }
    CUiPropertyObj::setLanguageDirection(previousFolder);
    if (!previousLanguage.isEmpty())
        CUiPropertyObj::setCurrentLanguage(previousLanguage);
    tellFindings(wrong);
    return wrong;
}

}  // namespace AppScreens
