#include "MatrixMirror.h"

#include "AnchorWidget.h"
#include "CImageButton.h"
#include "DocHandleGroupEditorBlock.h"
#include "DocScene.h"
#include "QObjectBlockSignal.h"
#include "matrixForm.h"
#include "uiHelpers.h"

#include <QSpinBox>
#include <QToolButton>

using namespace matrix_form;

namespace {

QSpinBox* percentSpin(QWidget* parent, const char* name)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(1, 99999999);
    s->setValue(100);
    return s;
}

}  // namespace

MatrixMirror::MatrixMirror(QWidget* parent) : MatrixBase(parent)
{
    resize(221, 295);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->addWidget(label(this, "label_13", tr("比例")), 0, 1);
    m_sx = percentSpin(this, "spin_mirror_sx");
    m_sy = percentSpin(this, "spin_mirror_sy");
    grid->addWidget(label(this, "label_14", QStringLiteral("X")), 1, 1);
    grid->addWidget(m_sx, 1, 2);
    grid->addWidget(label(this, "label_17", QStringLiteral("%")), 1, 3);
    auto* lockBox = new QWidget(this);
    lockBox->setObjectName(QStringLiteral("widget_4"));
    auto* lockGrid = new QGridLayout(lockBox);
    lockGrid->setObjectName(QStringLiteral("gridLayout_14"));
    lockGrid->setContentsMargins(0, 0, 0, 0);
    m_lock = lockButton(lockBox, "tool_mirror_lock");
    lockGrid->addWidget(m_lock, 0, 0);
    grid->addWidget(lockBox, 1, 4);
    grid->addWidget(label(this, "label_15", QStringLiteral("Y")), 2, 1);
    grid->addWidget(m_sy, 2, 2);
    grid->addWidget(label(this, "label_16", QStringLiteral("%")), 2, 3);
    grid->addWidget(label(this, "label_18", tr("镜像")), 3, 1);

    auto* mirrors = new QWidget(this);
    mirrors->setObjectName(QStringLiteral("widget_9"));
    auto* mirrorGrid = new QGridLayout(mirrors);
    mirrorGrid->setObjectName(QStringLiteral("gridLayout_9"));
    m_hor = toggleButton(mirrors, "btn_mirror_hor", QStringLiteral("水平"), QStringLiteral("mirror_x_normal.bmp"),
                         QStringLiteral("mirror_x_down.bmp"));
    m_ver = toggleButton(mirrors, "btn_mirror_ver", QStringLiteral("垂直"), QStringLiteral("mirror_y_normal.bmp"),
                         QStringLiteral("mirror_y_down.bmp"));
    mirrorGrid->addWidget(m_hor, 0, 1);
    mirrorGrid->addWidget(m_ver, 0, 2);
    mirrorGrid->setColumnStretch(3, 1);
    grid->addWidget(mirrors, 4, 1, 1, 4);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget_7"));
    auto* outer = new QGridLayout(box);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    auto* inner = new QGridLayout();
    inner->setObjectName(QStringLiteral("gridLayout"));
    outer->addLayout(inner, 0, 0);
    m_anchor = new AnchorWidget(box);
    m_anchor->setObjectName(QStringLiteral("anchor_mirror"));
    inner->addWidget(m_anchor, 0, 0);
    inner->setColumnStretch(0, 1);
    inner->addWidget(picture(box, "label", QStringLiteral("plain/bitmap_p.bmp")), 0, 1);
    grid->addWidget(box, 5, 0, 1, 6);
    grid->setRowStretch(6, 1);

    connect(m_sx, QOverload<int>::of(&QSpinBox::valueChanged), this, &MatrixMirror::slot_x_valueChanged);
    connect(m_sy, QOverload<int>::of(&QSpinBox::valueChanged), this, &MatrixMirror::slot_y_valueChanged);
}

bool MatrixMirror::isHorMirror() const { return m_hor->getCurrentValue().toBool(); }

bool MatrixMirror::isVerMirror() const { return m_ver->getCurrentValue().toBool(); }

void MatrixMirror::fetchSize(float& sx, float& sy) const
{
    sx = float(m_sx->value()) / 100.0f;
    sy = float(m_sy->value()) / 100.0f;
    if (isHorMirror())
        sx = -sx;
    if (isVerMirror())
        sy = -sy;
}

void MatrixMirror::present() { setEnabled(isObjValid()); }

void MatrixMirror::apply()
{
    if (!isObjValid())
        return;
    float sx = 1, sy = 1;
    fetchSize(sx, sy);
    const QPointF a = getAnchor(boundary(), m_anchor->getAnchorType());
    DocHandleGroupEditorBlock block(m_doc, m_objs);
    for (auto& o : m_objs)
        o->scale(a, sx, sy);
}

void MatrixMirror::applyToCopy()
{
    if (!isObjValid())
        return;
    float sx = 1, sy = 1;
    fetchSize(sx, sy);
    const QPointF a = getAnchor(boundary(), m_anchor->getAnchorType());
    ShapeList copies = copyShapes();
    for (auto& s : copies)
        s->scale(a.x(), a.y(), sx, sy);
    addCopies(copies);
}

void MatrixMirror::slot_x_valueChanged(int v)
{
    QObjectBlockSignal block(m_sy);
    if (m_lock->isChecked())
        m_sy->setValue(v);
}

void MatrixMirror::slot_y_valueChanged(int v)
{
    QObjectBlockSignal block(m_sx);
    if (m_lock->isChecked())
        m_sx->setValue(v);
}
