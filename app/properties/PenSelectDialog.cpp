/*
 * Builds a two-column table of pen numbers and their colours from the objects of a scene, and
 * turns the chosen row into a selection in that scene. setShapeList() takes the scene and its
 * objects and fills the table through present(). On OK, fetch() reads the pen number stored in the
 * current row and hands it to the scene, then the dialog closes. Cancel closes it without touching
 * the selection.
 */
#include "PenSelectDialog.h"

#include "editor/DocScene.h"
#include "ui_PenSelectDialog.h"
#include "widgets/uiHelpers.h"

#include <vector>

PenSelectDialog::PenSelectDialog(QWidget* parent) : CDialog(parent), ui(std::make_unique<Ui::PenSelectDialog>())
{
    ui->setupUi(this);
    // The pen number column is narrower than its title in English.
    fitSectionsToTitles(ui->tableWidget->horizontalHeader());
    fitTableToTitles(ui->tableWidget);
    connect(ui->btn_ok, &QPushButton::clicked, this, &PenSelectDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &PenSelectDialog::on_btn_cancel_clicked);
}

PenSelectDialog::~PenSelectDialog() = default;

void PenSelectDialog::setShapeList(QSharedPointer<DocScene> scene)
{
    m_scene = std::move(scene);
    m_objs.clear();
    if (m_scene.isNull())
        return;
    m_objs = m_scene->objList();
    present();
}

void PenSelectDialog::present()
{
    // Going to zero rows first deletes the items of an earlier fill.
    ui->tableWidget->setRowCount(0);
    std::vector<int> pens;
    for (const auto& o : m_objs) {
        const auto shape = o->sdk_shape();
        if (!shape)
            continue;
        const int pen = shape->penNo;
        // The list is kept free of duplicates by a linear search, short enough for so few pens.
        // Objects with pens 3, 0, 3 and 40 give the two rows 3 and 0.
        if (pen > 31 || std::find(pens.begin(), pens.end(), pen) != pens.end())
            continue;
        pens.push_back(pen);
    }
    ui->tableWidget->setRowCount(int(pens.size()));
    for (int i = 0; i < int(pens.size()); ++i) {
        auto* number = new QTableWidgetItem(QString::number(pens[i]));
        // The number is also kept as data, so fetch() need not parse the text shown.
        number->setData(Qt::UserRole, pens[i]);
        auto* colour = new QTableWidgetItem();
        colour->setData(Qt::UserRole, pens[i]);
        colour->setBackground(QBrush(penAttriByPenId(pens[i]).color, Qt::SolidPattern));
        ui->tableWidget->setItem(i, 0, number);
        ui->tableWidget->setItem(i, 1, colour);
    }
}

void PenSelectDialog::fetch()
{
    const int row = ui->tableWidget->currentRow();
    // Without a current row nothing is selected, and OK still closes the dialog.
    if (row < 0 || m_scene.isNull() || ui->tableWidget->item(row, 0) == nullptr)
        return;
    m_scene->selectObjByPenId(ui->tableWidget->item(row, 0)->data(Qt::UserRole).toInt());
}

void PenSelectDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void PenSelectDialog::on_btn_cancel_clicked() { reject(); }
