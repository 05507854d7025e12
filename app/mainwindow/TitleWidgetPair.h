// One tab of the document area: its title, view and scene, the file it was opened from or saved
// to, and its caption. Copies share the three handles; the last copy of a tab deletes them.
#pragma once

#include "editor/DocScene.h"
#include "editor/DocTitle.h"
#include "editor/DocView.h"
#include "qovlink/qovDoc.h"

#include <QSharedPointer>
#include <QString>

using DocSceneHandle = QSharedPointer<DocScene>;

struct TitleWidgetPair {
    QSharedPointer<DocTitle> title;
    QSharedPointer<DocView> view;
    DocSceneHandle scene;
    QString filePath;  // empty for new and imported documents until saved under a name
    QString tabName;
};

// The text that names a tab everywhere: the scene's id.
inline QString sceneIdOf(const DocSceneHandle& scene)
{
    return scene.isNull() ? QString() : QString::fromStdString(scene->uuid());
}
