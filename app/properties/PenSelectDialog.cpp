#include "PenSelectDialog.h"

#include "DocScene.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

PenSelectDialog::PenSelectDialog(QWidget* parent) : CDialog(parent)
{
    resize(240, 282);
    setWindowTitle(tr("按笔号选择对象"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget_2"));
    body->setProperty("widget_style", QStringLiteral("block"));
    outer->addWidget(body);
    auto* row = new QHBoxLayout(body);
    m_table = new QTableWidget(0, 2, body);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setHorizontalHeaderLabels({tr("笔号"), tr("颜色")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setDefaultSectionSize(50);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    row->addWidget(m_table);
    auto* column = new QWidget(body);
    column->setObjectName(QStringLiteral("widget"));
    auto* buttons = new QVBoxLayout(column);
    auto* ok = new QPushButton(tr("确定"), column);
    ok->setObjectName(QStringLiteral("btn_ok"));
    auto* cancel = new QPushButton(tr("取消"), column);
    cancel->setObjectName(QStringLiteral("btn_cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    row->addWidget(column);
    connect(ok, &QPushButton::clicked, this, &PenSelectDialog::on_btn_ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &PenSelectDialog::on_btn_cancel_clicked);
}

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
    m_table->setRowCount(0);
    std::vector<int> pens;
    for (const auto& o : m_objs) {
        const auto shape = o->sdk_shape();
        if (!shape)
            continue;
        const int pen = shape->penNo;
        if (pen > 31 || std::find(pens.begin(), pens.end(), pen) != pens.end())
            continue;
        pens.push_back(pen);
    }
    m_table->setRowCount(int(pens.size()));
    for (int i = 0; i < int(pens.size()); ++i) {
        auto* number = new QTableWidgetItem(QString::number(pens[i]));
        number->setData(Qt::UserRole, pens[i]);
        auto* colour = new QTableWidgetItem();
        colour->setData(Qt::UserRole, pens[i]);
        colour->setBackground(QBrush(penAttriByPenId(pens[i]).color, Qt::SolidPattern));
        m_table->setItem(i, 0, number);
        m_table->setItem(i, 1, colour);
    }
}

void PenSelectDialog::fetch()
{
    const int row = m_table->currentRow();
    if (row < 0 || m_scene.isNull() || m_table->item(row, 0) == nullptr)
        return;
    m_scene->selectObjByPenId(m_table->item(row, 0)->data(Qt::UserRole).toInt());
}

void PenSelectDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void PenSelectDialog::on_btn_cancel_clicked() { reject(); }
