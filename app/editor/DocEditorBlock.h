// Scope guards around a series of changes to a document scene's objects: while one lives the
// scene's notices only repaint, and at its end the scene is brought into step with the
// document once, binding the listed objects again. The group blocks also make every
// document action of the series one undo step. Blocks do not nest: use one per command.
#pragma once

#include "canvas/InteractiveObject.h"

#include <QSharedPointer>

class DocScene;

class DocEditorBlock {
public:
    DocEditorBlock(DocScene* scene, InteractiveObjectList objs);
    ~DocEditorBlock();
    DocEditorBlock(const DocEditorBlock&) = delete;
    DocEditorBlock& operator=(const DocEditorBlock&) = delete;

private:
    DocScene* m_scene;
    InteractiveObjectList m_objs;
};
