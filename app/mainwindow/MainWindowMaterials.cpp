// The material names of the preset pens: the first sixteen pens of parameter set 0 are named
// after one material each, unless the user gave a pen a name of his own.
#include "MainWindow.h"

#include "foundation/Translate.h"
#include "qovlink/qovParamMgr.h"

#include <cstring>
#include <string_view>

void MainWindow::applyMaterialNames(QovPenArray& pens)
{
    for (size_t i = 0; i < pens.size(); ++i) {
        const Translate::PresetMaterial* preset = Translate::presetMaterial(int(i));
        if (!preset)
            break;
        // A name read from a file may fill the whole field without its terminating NUL.
        const std::string_view name(pens[i].penName, strnlen(pens[i].penName, sizeof(pens[i].penName)));
        if (name == "Default" || name == preset->chinese || name == preset->english)
            pens[i].setName(preset->english);
    }
}

void MainWindow::InitMaterialParam()
{
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    applyMaterialNames(set.penPars);
    applyMaterialNames(set.defalutPenPars);
    QovParamMgr::instance()->setQovParam(set, 0);
}
