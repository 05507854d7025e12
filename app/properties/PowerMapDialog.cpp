// Point power map dialog.
#include "PowerMapDialog.h"

#include "ui_PowerMapDialog.h"
#include "widgets/CInputDialog.h"
#include "widgets/QObjectBlockSignal.h"
#include "widgets/uiHelpers.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

// One entry for each grey level. The same index serves as table row, map index and x value in the
// chart.
constexpr int kLevels = 256;

}  // namespace

PowerMapDialog::PowerMapDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QStringLiteral("PowerMapDialog")), ui(new Ui::PowerMapDialog)
{
    ui->setupUi(this);
    // A view does not own its scene, so the dialog is made the parent and deletes it.
    m_scene = new QGraphicsScene(this);
    ui->graphicsView->setScene(m_scene);
    CUiPropertyObj::setWidgetMinimumWidth(ui->tableWidget, 150);

    ChartSetting chart;
    chart.title = QString();
    chart.xTitle = tr("Gray");
    chart.xTickCount = 2;
    chart.xMin = 0;
    chart.xMax = 255;
    chart.yTitle = tr("Power");
    chart.yTickCount = 2;
    chart.yMin = 0;
    chart.yMax = 100;
    ui->widget_chart->set(chart);
    ui->widget_chart->setMouseable(false);
    ui->widget_chart->setPointStringFormat(QString());

    ui->tableWidget->setRowCount(kLevels);
    ui->tableWidget->setColumnWidth(0, CUiPropertyObj::scaledScreenWidth(50));
    fitSectionsToTitles(ui->tableWidget->horizontalHeader());
    for (int i = 0; i < kLevels; ++i) {
        auto* level = new QTableWidgetItem(QString::number(i));
        level->setTextAlignment(Qt::AlignCenter);
        // Levels are fixed; only the power column can be edited.
        level->setFlags(level->flags() & ~Qt::ItemIsEditable);
        ui->tableWidget->setItem(i, 0, level);
        auto* power = new QTableWidgetItem();
        power->setTextAlignment(Qt::AlignCenter);
        ui->tableWidget->setItem(i, 1, power);
    }
    // Connected after the table is filled: setting an item emits cellChanged, and fetch() would
    // then read power items that do not exist yet.
    connect(ui->tableWidget, &QTableWidget::cellChanged, this, &PowerMapDialog::on_table_changed);
    connect(ui->btn_ok, &QPushButton::clicked, this, &PowerMapDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &PowerMapDialog::on_btn_cancel_clicked);
    connect(ui->btn_min, &QPushButton::clicked, this, &PowerMapDialog::on_btn_min_clicked);
    connect(ui->btn_max, &QPushButton::clicked, this, &PowerMapDialog::on_btn_max_clicked);
    ui->widget_2->layout()->setSpacing(15);
}

PowerMapDialog::~PowerMapDialog() { delete ui; }

float PowerMapDialog::clampPower(double power) { return float(std::clamp(power, 0.0, 100.0)); }

void PowerMapDialog::setImage(const QImage& image)
{
    if (m_picture != nullptr) {
        // removeItem() gives ownership back to the caller, so the old picture has to be deleted
        // here.
        m_scene->removeItem(m_picture);
        delete m_picture;
    }
    m_picture = m_scene->addPixmap(QPixmap::fromImage(image));
    fitPicture();
}

void PowerMapDialog::setParam(const PointPowerMap& map)
{
    m_map = map;
    // Values from outside are limited before they are shown, so the chart and table stay on the 0
    // to 100 scale.
    for (int i = 0; i < kLevels; ++i)
        m_map[size_t(i)] = clampPower(m_map[size_t(i)]);
    present();
}

void PowerMapDialog::present()
{
    // Only the nodes are replaced; titles and axis ranges come back from the chart unchanged.
    ChartSetting chart = ui->widget_chart->get();
    chart.nodes.clear();
    // Without the block, the first setText() would emit cellChanged and make fetch() read a table
    // still half filled with old values.
    QObjectBlockSignal block(ui->tableWidget);
    for (int i = 0; i < kLevels; ++i) {
        const float power = m_map[size_t(i)];
        chart.nodes.push_back(ChartNode{float(i), power});
        // The table holds two decimals, and fetch() reads them back. A ramp value of 33.3333
        // therefore becomes 33.33 at the next cell edit or on OK.
        ui->tableWidget->item(i, 1)->setText(QString::number(double(power), 'f', 2));
    }
    ui->widget_chart->set(chart);
}

void PowerMapDialog::fetch()
{
    for (int i = 0; i < kLevels; ++i)
        m_map[size_t(i)] = clampPower(ui->tableWidget->item(i, 1)->text().toDouble());
}

void PowerMapDialog::on_table_changed()
{
    // The whole table is read again, whichever cell changed. present() then writes the limited
    // values back, so an entry of 120 shows as 100.00.
    fetch();
    present();
}

bool PowerMapDialog::askValue(const QString& hint, float& value)
{
    CInputDialog::InputSet set;
    set.title = windowTitle();
    set.hint = hint;
    QString answer;
    // On a refusal the caller's value is left as it was. An answer that is no number gives 0.
    if (CInputDialog::showInput(set, answer, this) != CInputDialog::Positive)
        return false;
    value = float(answer.toDouble());
    return true;
}

void PowerMapDialog::on_btn_min_clicked()
{
    float m = 0;
    if (!askValue(tr("Minimum value"), m))
        return;
    m = clampPower(m);
    for (int i = 0; i < kLevels; ++i) {
        // The last entry is overwritten only in the final pass, so the span is the same for each
        // level before it. With a minimum of 20 and a last entry of 100 the span is 80, and level
        // 51 gets 80 * 51 / 255 + 20 = 36.
        const float span = m_map[kLevels - 1] - m;
        m_map[size_t(i)] = clampPower(double(span) * i / 255.0 + m);
    }
    present();
}

void PowerMapDialog::on_btn_max_clicked()
{
    float top = 0;
    if (!askValue(tr("Maximum value"), top))
        return;
    top = clampPower(top);
    for (int i = 0; i < kLevels; ++i) {
        // The first pass adds nothing to entry 0, so the ramp's start holds for the passes after
        // it. From 20 to a maximum of 80, level 51 gets 20 + 60 * 51 / 255 = 32.
        const float span = top - m_map[0];
        m_map[size_t(i)] = clampPower(m_map[0] + double(span) * i / 255.0);
    }
    present();
}

void PowerMapDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

// The map is not restored: getParam() still returns the edits made so far, so a caller must check
// the dialog's result.
void PowerMapDialog::on_btn_cancel_clicked() { reject(); }

void PowerMapDialog::fitPicture()
{
    // The picture is stretched to fill the view. The scale depends on the view's size, so it is
    // worked out again on each resize and show.
    if (m_picture != nullptr)
        ui->graphicsView->fitInView(m_picture, Qt::IgnoreAspectRatio);
}

void PowerMapDialog::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    fitPicture();
}

void PowerMapDialog::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    fitPicture();
}
