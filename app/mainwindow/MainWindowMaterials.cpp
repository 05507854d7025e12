// The material names of the preset pens: the first sixteen pens of parameter set 0 are named
// after one material each, unless the user gave a pen a name of his own.
#include "MainWindow.h"

#include "DocViewDock.h"
#include "editor/DocScene.h"
#include "foundation/Translate.h"
#include "pen/CPenMgrDock.h"
#include "pen/MarkSet.h"

#include "qovlink/qovParamMgr.h"

#include <cstring>
#include <string_view>

bool MainWindow::applyMaterialNames(QovPenArray& pens)
{
    bool renamed = false;
    for (size_t i = 0; i < pens.size(); ++i) {
        const Translate::PresetMaterial* preset = Translate::presetMaterial(int(i));
        if (!preset)
            break;
        // A name read from a file may fill the whole field without its terminating NUL.
        const std::string_view name(pens[i].penName, strnlen(pens[i].penName, sizeof(pens[i].penName)));
        if (name == "Default" || name == preset->chinese) {
            pens[i].setName(preset->english);
            renamed = true;
        }
    }
    return renamed;
}

void MainWindow::InitMaterialParam()
{
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    const bool renamedPens = applyMaterialNames(set.penPars);
    const bool renamedDefaults = applyMaterialNames(set.defalutPenPars);
    // Written only when a name changed: a start with the names in place has nothing to save.
    if (renamedPens || renamedDefaults)
        QovParamMgr::instance()->setQovParam(set, 0);
}

// Each open document takes the edited pens and its objects their values, one undo step each.
void MainWindow::slot_signal_pen_changed()
{
    const std::vector<int>& edited = m_penMgrDock->savedPens();
    const QovPenArray pens = QovParamMgr::instance()->getQovParam(0).penPars;
    for (const DocSceneHandle& scene : docViewDock()->docList())
        if (!scene.isNull() && scene->m_isUserDoc != 0)
            scene->applyEditedPens(pens, edited);
    if (m_markSet != nullptr)
        m_markSet->reloadPens();
}
