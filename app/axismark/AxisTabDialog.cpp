/*
 * Holds the working copy of set 0 and the Confirm sequence shared by the derived dialogs. A
 * derived class adds its pages and supplies fetchInto(), which storeAndAccept() calls on a fresh
 * copy. The device writer and the work area refresher are static and so apply to all these
 * dialogs.
 */
#include "AxisTabDialog.h"

#include "ui_AxisTabDialog.h"

#include "devicestore/deviceParamTransfer.h"
#include "qovlink/qovParamMgr.h"

namespace {

std::function<bool()>& deviceWriter()
{
    static std::function<bool()> writer;
    return writer;
}

std::function<void()>& workAreaRefresher()
{
    static std::function<void()> refresh;
    return refresh;
}

}  // namespace

AxisTabDialog::AxisTabDialog(QWidget* parent, const QString& configName)
    : CDialog(parent, CDialog::defaultWindowFlags(), configName), ui(new Ui::AxisTabDialog)
{
    ui->setupUi(this);
    m_param = QovParamMgr::instance()->getQovParam(0);
}

AxisTabDialog::~AxisTabDialog() { delete ui; }

QTabWidget* AxisTabDialog::tabWidget() const { return ui->tabWidget; }

void AxisTabDialog::setDeviceWriter(std::function<bool()> writer) { deviceWriter() = std::move(writer); }

void AxisTabDialog::setWorkAreaRefresher(std::function<void()> refresh) { workAreaRefresher() = std::move(refresh); }

void AxisTabDialog::on_btn_yes_clicked() { storeAndAccept(); }

void AxisTabDialog::on_btn_no_clicked() { reject(); }

void AxisTabDialog::storeAndAccept()
{
    QovParamMgr* manager = QovParamMgr::instance();
    QovParam fresh = manager->getQovParam(0);
    fetchInto(fresh);
    m_param = fresh;
    // The manager must hold the new set before save(0), and the refresh comes after both, so the
    // views can read the new values.
    manager->setQovParam(fresh, 0);
    manager->save(0);
    if (deviceWriter())
        deviceWriter()();
    else
        SaveParamToDevice();
    if (workAreaRefresher())
        workAreaRefresher()();
    accept();
}
