// Tab dialog of the extension-axis parameter dialogs: pages in a tab widget and a Confirm /
// Cancel row. The accessory dialogs (Z axis, cart width extension, clamp, roller) store on
// Confirm: a fresh copy of parameter set 0 gets only the records the dialog edits, so a set 0
// loaded meanwhile (from a controller link) keeps everything else; then set 0 is saved, written
// to the controller memory and the document views take the new work area.
#pragma once

#include "widgets/CDialog.h"

#include "qovlink/qovParam.h"

#include <functional>

class QTabWidget;

namespace Ui {
class AxisTabDialog;
}

class AxisTabDialog : public CDialog {
    Q_OBJECT
public:
    AxisTabDialog(QWidget* parent, const QString& configName);
    ~AxisTabDialog() override;

    QTabWidget* tabWidget() const;
    // The working copy of parameter set 0 the pages show.
    const QovParam& workingSet() const { return m_param; }

    // Steps of Confirm, replaceable for tests and handed in by the main window: the write to
    // the controller memory (default: the device store's SaveParamToDevice) and the refresh of
    // the document views' work area (default: nothing).
    static void setDeviceWriter(std::function<bool()> writer);
    static void setWorkAreaRefresher(std::function<void()> refresh);

public slots:
    virtual void on_btn_yes_clicked();
    void on_btn_no_clicked();

protected:
    // Reads the pages into `set` (only the records this dialog edits).
    virtual void fetchInto(QovParam& set) = 0;
    // Stores: fresh set 0, fetchInto, setQovParam, save, controller memory, work area, accept.
    void storeAndAccept();

    QovParam m_param;
    Ui::AxisTabDialog* ui;
};
