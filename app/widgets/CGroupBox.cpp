// The application's own group box.
#include "CGroupBox.h"

#include <QLayout>

// Replaces the top contents margin of a box's existing layout by kTitleMargin; a null box or one
// without a layout is skipped.
CGroupBox::CGroupBox(QWidget* parent) : QGroupBox(parent) {}

void CGroupBox::setMyLayout(CGroupBox* box)
{
    QLayout* layout = box != nullptr ? box->layout() : nullptr;
    if (layout == nullptr)
        return;
    QMargins margins = layout->contentsMargins();
    margins.setTop(kTitleMargin);
    layout->setContentsMargins(margins);
    box->setLayout(layout);
}
