// The picture editor behind the property page's button and the context menu's entry.
#include "installPictureEditor.h"

#include "Filerobot.h"
#include "canvas/PictureObject.h"
#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "editor/Scene.h"
#include "properties/ImageWidget.h"
#include "shape/shapeEntity.h"

#include <QObject>

namespace {

PictureEditing& installedEditor()
{
    static PictureEditing editor;
    return editor;
}

// The one selected object when it is a picture, as the menu offers the entry; else null.
QSharedPointer<InteractiveObject> selectedPicture(Scene* scene)
{
    if (scene == nullptr)
        return {};
    QSharedPointer<InteractiveObject> found;
    for (const auto& object : scene->objList()) {
        const auto shape = object->sdk_shape();
        if (!shape || !shape->isSelected())
            continue;
        if (found)
            return {};
        found = object;
    }
    if (found && dynamic_cast<PictureObject*>(found.data()) == nullptr)
        return {};
    return found;
}

}  // namespace

void installPictureEditor(PictureEditing editor)
{
    installedEditor() = editor ? std::move(editor) : PictureEditing(&Filerobot::editPicture);
    ImageWidget::setPictureEditor([](QSharedPointer<PictureObject> picture) {
        if (picture && installedEditor())
            installedEditor()(picture);
    });
    // Connected once; later installs only swap the editor it calls.
    static const QMetaObject::Connection menu = QObject::connect(
        DrawToolInteractive::instance(), &DrawToolInteractive::signal_contextCommand,
        DrawToolInteractive::instance(), [](int command, Scene* scene) {
            if (command != DrawTool::kPictureEditing)
                return;
            const QSharedPointer<InteractiveObject> picture = selectedPicture(scene);
            if (picture && installedEditor())
                installedEditor()(picture);
        });
    Q_UNUSED(menu);
}
