/*
 * Connects the axis dialogs to the panels that open them by handing callbacks to static setters,
 * and runs the rotary marking dialogs by action number. The axis editor opens on the caller's set;
 * on acceptance that set is replaced by the current parameter set 0 plus the dialog's edits, and
 * on cancel it is left as it was.
 */
#include "axisMarkHooks.h"

#include "AxisSettingDialog.h"
#include "AxisTabDialog.h"
#include "AxisTurnDialog.h"
#include "CDlgAxisSplitMark.h"
#include "RotAngleMarkDlg.h"
#include "RotTextMarkDlg.h"
#include "pen/MarkSet.h"
#include "properties/AxisWidget.h"
#include "qovlink/qovParamMgr.h"
#include "widthFactorStore.h"

namespace axismark {

void installAxisMarkHooks(std::function<void()> refreshWorkArea)
{
    restoreWidthFactor();
    AxisTabDialog::setWorkAreaRefresher(std::move(refreshWorkArea));
    MarkSet::setAxisJogRunner(&AxisTurnDialog::runJog);
    AxisWidget::setAxisSettingEditor([](QWidget* parent, QovParam& set) {
        AxisSettingDialog dialog(parent);
        dialog.setParam(set);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Only the dialog's records go into the stored set: whatever reached parameter set 0
        // while the dialog was open (a controller link) stays.
        set = QovParamMgr::instance()->getQovParam(0);
        // Has to follow the re-read, which would otherwise overwrite the edits.
        dialog.applyEdits(set);
        // Taken from the refreshed set, so the stored factor agrees with the set handed back to
        // the caller.
        storeWidthFactor(set.extMarkerPar.rotMovePar.fWidthFactor);
        return true;
    });
}

void setRotaryMarkSceneSource(std::function<DocScene*()> currentScene)
{
    RotaryMarkDialog::setCurrentSceneSource(std::move(currentScene));
}

bool runRotaryMarkDialog(int action, QWidget* mainWindow, DocScene* currentScene)
{
    switch (action) {
    case 71: {
        RotAngleMarkDlg dialog(mainWindow);
        dialog.initialize();
        dialog.exec();
        return true;
    }
    case 72: {
        CDlgAxisSplitMark dialog(nullptr);
        dialog.initialize();
        // The scene must be set before exec(), which blocks until the dialog closes.
        dialog.SetDoc(currentScene);
        dialog.exec();
        return true;
    }
    case 73: {
        RotTextMarkDlg dialog(mainWindow);
        dialog.initialize();
        dialog.exec();
        return true;
    }
    default:
        return false;
    }
}

}  // namespace axismark
