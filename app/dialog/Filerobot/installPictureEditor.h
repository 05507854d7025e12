// Hands the picture editor to the places beneath it that open it: the picture property page's
// editing button and the canvas context menu's "Picture Editing" entry.
#pragma once

#include <QSharedPointer>

#include <functional>

class InteractiveObject;

// Opens an editor on one picture object; the editor writes a finished picture back itself.
using PictureEditing = std::function<void(QSharedPointer<InteractiveObject> picture)>;

// Installs the editor (the dialog unless another is given) behind both entries; installing
// again replaces the previous one.
void installPictureEditor(PictureEditing editor = {});
