// A group editor block that holds a share of its scene, so the scene outlives the block.
#pragma once

#include "canvas/InteractiveObject.h"

#include <QSharedPointer>

class DocScene;

class DocHandleGroupEditorBlock {
public:
    DocHandleGroupEditorBlock(QSharedPointer<DocScene> scene, InteractiveObjectList objs);
    ~DocHandleGroupEditorBlock();
    DocHandleGroupEditorBlock(const DocHandleGroupEditorBlock&) = delete;
    DocHandleGroupEditorBlock& operator=(const DocHandleGroupEditorBlock&) = delete;

private:
    QSharedPointer<DocScene> m_scene;
    InteractiveObjectList m_objs;
};
