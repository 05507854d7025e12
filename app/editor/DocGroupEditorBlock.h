// An editor block whose document actions become one undo step.
#pragma once

#include "canvas/InteractiveObject.h"

class DocScene;

class DocGroupEditorBlock {
public:
    DocGroupEditorBlock(DocScene* scene, InteractiveObjectList objs);
    ~DocGroupEditorBlock();
    DocGroupEditorBlock(const DocGroupEditorBlock&) = delete;
    DocGroupEditorBlock& operator=(const DocGroupEditorBlock&) = delete;

private:
    DocScene* m_scene;
    InteractiveObjectList m_objs;
};
