// The action-group scope guard.
#include "doc/actionGroupGuard.h"

#include "doc/document.h"

// Keeps an undo group open from construction to destruction, and does nothing for a null document.
ActionGroupGuard::ActionGroupGuard(std::shared_ptr<DocEntity> doc) : m_doc(std::move(doc)) {
    if (m_doc) m_doc->actionMgr().startActionGroup();
}

ActionGroupGuard::~ActionGroupGuard() {
    if (m_doc) m_doc->actionMgr().finishActionGroup();
}
