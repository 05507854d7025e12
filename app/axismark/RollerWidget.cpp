/*
 * Shows and reads one rotate-and-move record through the shared field helpers; the owner fills
 * m_rotMovePar before present() and reads it after fetch().
 */
#include "RollerWidget.h"

#include "ui_RollerWidget.h"

#include "rotMoveFields.h"

RollerWidget::RollerWidget(QWidget* parent) : CWidget(parent), ui(new Ui::RollerWidget)
{
    ui->setupUi(this);
    axismark::initRotMoveFields(ui, tr("Swing sideways"), tr("Swing upright"));
}

RollerWidget::~RollerWidget() { delete ui; }

void RollerWidget::present() { axismark::presentRotMoveFields(ui, m_rotMovePar); }

void RollerWidget::fetch() { axismark::fetchRotMoveFields(ui, m_rotMovePar); }
