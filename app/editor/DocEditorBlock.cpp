// The editor blocks.
#include "DocEditorBlock.h"

#include "DocGroupEditorBlock.h"
#include "DocHandleGroupEditorBlock.h"
#include "DocScene.h"
#include "doc/actionMgr.h"
#include "qovlink/qovDoc.h"

namespace {

// Brackets an editing command: the constructors silence the scene's signals and, in the group
// variants, open an action group; the destructors close the group, restore the signals and have
// the scene read the given objects from the document. Because the end runs in a destructor, an
// early return closes the block too. A null scene turns both steps into nothing.
void begin(DocScene* scene, bool group)
{
    if (scene == nullptr)
        return;
    scene->blockSignals(true);
    if (group && scene->m_doc)
        scene->m_doc->actionMgr().startActionGroup();
}

void end(DocScene* scene, const InteractiveObjectList& objs, bool group)
{
    if (scene == nullptr)
        return;
    if (group && scene->m_doc)
        scene->m_doc->actionMgr().finishActionGroup();
    // Unblocked before the read, so signals sent during it get through.
    scene->blockSignals(false);
    scene->readDocumentObject(objs);
}

}  // namespace

DocEditorBlock::DocEditorBlock(DocScene* scene, InteractiveObjectList objs) : m_scene(scene), m_objs(std::move(objs))
{
    begin(m_scene, false);
}

DocEditorBlock::~DocEditorBlock() { end(m_scene, m_objs, false); }

DocGroupEditorBlock::DocGroupEditorBlock(DocScene* scene, InteractiveObjectList objs)
    : m_scene(scene), m_objs(std::move(objs))
{
    begin(m_scene, true);
}

DocGroupEditorBlock::~DocGroupEditorBlock() { end(m_scene, m_objs, true); }

// Holds the scene by shared pointer, which keeps it alive until the destructor has run end().
DocHandleGroupEditorBlock::DocHandleGroupEditorBlock(QSharedPointer<DocScene> scene, InteractiveObjectList objs)
    : m_scene(std::move(scene)), m_objs(std::move(objs))
{
    begin(m_scene.data(), true);
}

DocHandleGroupEditorBlock::~DocHandleGroupEditorBlock() { end(m_scene.data(), m_objs, true); }
