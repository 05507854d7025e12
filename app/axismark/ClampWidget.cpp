/*
 * Shows and reads back m_rotMovePar through the shared field helpers; the owner sets it before
 * present() and takes it after fetch().
 */
#include "ClampWidget.h"

#include "ui_ClampWidget.h"

#include "rotMoveFields.h"

ClampWidget::ClampWidget(QWidget* parent) : CWidget(parent), ui(new Ui::ClampWidget)
{
    ui->setupUi(this);
    axismark::initRotMoveFields(ui, tr("Swing sideways"), tr("Swing upright"));
}

ClampWidget::~ClampWidget() { delete ui; }

void ClampWidget::present() { axismark::presentRotMoveFields(ui, m_rotMovePar); }

void ClampWidget::fetch() { axismark::fetchRotMoveFields(ui, m_rotMovePar); }
