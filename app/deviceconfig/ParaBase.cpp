/*
 * Stores the record and light index first, because present() shows them.
 */
#include "ParaBase.h"

ParaBase::ParaBase(QWidget* parent) : CWidget(parent, Qt::WindowFlags(), QString()) {}

void ParaBase::setParam(const QovTolmParam& record, int light)
{
    m_pageParam = record;
    m_light = light;
    present();
}
