/*
 * Keeps an eleven-entry table and its editors in step. A derived dialog registers the editors once
 * its form exists; setMapData then copies an array in and shows it, and getMapData reads the
 * editors back before copying out, so typed values reach the caller without a separate fetch.
 */
#include "MapTableDialog.h"

#include "widgets/CMessageBox.h"
#include "widgets/CNumberDoubleEdit.h"

MapTableDialog::MapTableDialog(QWidget* parent, const QString& configName)
    : CDialog(parent, CDialog::defaultWindowFlags(), configName)
{
}

void MapTableDialog::setEditors(const std::array<CNumberDoubleEdit*, kEntries>& editors)
{
    m_editors = editors;
    for (CNumberDoubleEdit* editor : m_editors)
        editor->setRange(0, 100, 3);
}

void MapTableDialog::setMapData(const float* values, int count)
{
    if (count == kEntries && values != nullptr)
        std::copy(values, values + kEntries, m_mapData.begin());
    else
        CMessageBox::showMes(this, tr("Mapping table data error"), CMessageBox::MSG_STRING_WARN(), 1);
    updateData(false);
}

void MapTableDialog::getMapData(float* out, int count)
{
    updateData(true);
    if (count != kEntries || out == nullptr) {
        CMessageBox::showMes(this, tr("Mapping table data error"), CMessageBox::MSG_STRING_WARN(), 1);
        return;
    }
    std::copy(m_mapData.begin(), m_mapData.end(), out);
}

void MapTableDialog::updateData(bool read)
{
    for (size_t i = 0; i < kEntries; ++i) {
        // Until setEditors has run the pointers are null; such entries are skipped and keep their
        // table value.
        if (m_editors[i] == nullptr)
            continue;
        if (read)
            m_mapData[i] = float(m_editors[i]->value());
        else
            m_editors[i]->setValue(double(m_mapData[i]));
    }
}
