#include "MatrixDialog.h"

#include "CImageButton.h"
#include "DocScene.h"
#include "MatrixLean.h"
#include "MatrixMirror.h"
#include "MatrixMove.h"
#include "MatrixRotate.h"
#include "MatrixSize.h"
#include "themeResources.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

CImageButton* pageButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new CImageButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    return b;
}

// A stacked page whose own grid holds the page object.
template <typename Page>
Page* addPage(QStackedWidget* stack, const char* pageName, const char* layoutName, const char* objectName,
              QWidget** pageOut)
{
    auto* page = new QWidget(stack);
    page->setObjectName(QString::fromLatin1(pageName));
    auto* grid = new QGridLayout(page);
    grid->setObjectName(QString::fromLatin1(layoutName));
    auto* object = new Page(page);
    object->setObjectName(QString::fromLatin1(objectName));
    grid->addWidget(object, 0, 0);
    stack->addWidget(page);
    *pageOut = page;
    return object;
}

}  // namespace

MatrixDialog::MatrixDialog(QWidget* parent) : CDialog(parent)
{
    resize(291, 312);
    setWindowTitle(tr("变换"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("widget_3"));
    block->setProperty("widget_style", QStringLiteral("block"));
    outer->addWidget(block);
    auto* blockGrid = new QGridLayout(block);
    blockGrid->setObjectName(QStringLiteral("gridLayout_2"));
    blockGrid->setSpacing(0);
    blockGrid->setContentsMargins(9, 9, 9, 9);

    auto* buttons = new QWidget(block);
    buttons->setObjectName(QStringLiteral("widget"));
    auto* row = new QHBoxLayout(buttons);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(2);
    row->setContentsMargins(0, 0, 0, 0);
    auto* btnMove = pageButton(buttons, "btn_move", QStringLiteral("移动"));
    auto* btnRotate = pageButton(buttons, "btn_rotate", QStringLiteral("旋转"));
    auto* btnMirror = pageButton(buttons, "btn_mirror", QStringLiteral("镜像"));
    auto* btnSize = pageButton(buttons, "btn_size", QStringLiteral("尺寸"));
    auto* btnLean = pageButton(buttons, "btn_lean", QStringLiteral("倾斜"));
    row->addStretch();
    for (auto* b : {btnMove, btnRotate, btnMirror, btnSize, btnLean})
        row->addWidget(b);
    row->addStretch();
    blockGrid->addWidget(buttons, 0, 0);

    m_stack = new QStackedWidget(block);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    blockGrid->addWidget(m_stack, 1, 0);
    QWidget* pMove = nullptr;
    QWidget* pRotate = nullptr;
    QWidget* pMirror = nullptr;
    QWidget* pSize = nullptr;
    QWidget* pLean = nullptr;
    auto* move = addPage<MatrixMove>(m_stack, "page_move", "gridLayout_3", "widget_move", &pMove);
    auto* rotate = addPage<MatrixRotate>(m_stack, "page_rotate", "gridLayout_5", "widget_rotate", &pRotate);
    auto* mirror = addPage<MatrixMirror>(m_stack, "page_mirror", "gridLayout_7", "widget_mirror", &pMirror);
    auto* size = addPage<MatrixSize>(m_stack, "page_size", "gridLayout_10", "widget_size", &pSize);
    auto* lean = addPage<MatrixLean>(m_stack, "page_lean", "gridLayout_12", "widget_lean", &pLean);

    auto* actions = new QWidget(block);
    actions->setObjectName(QStringLiteral("widget_2"));
    auto* actionGrid = new QGridLayout(actions);
    actionGrid->setObjectName(QStringLiteral("gridLayout"));
    const QMargins m = actionGrid->contentsMargins();
    actionGrid->setContentsMargins(m.left(), 0, m.right(), 0);
    actionGrid->setColumnStretch(0, 1);
    auto* btnCopy = new QPushButton(tr("应用复制"), actions);
    btnCopy->setObjectName(QStringLiteral("btn_applyToCopy"));
    auto* btnApply = new QPushButton(tr("应用"), actions);
    btnApply->setObjectName(QStringLiteral("btn_apply"));
    auto* btnExit = new QPushButton(tr("退出"), actions);
    btnExit->setObjectName(QStringLiteral("btn_exit"));
    actionGrid->addWidget(btnCopy, 0, 1);
    actionGrid->addWidget(btnApply, 0, 2);
    actionGrid->addWidget(btnExit, 0, 3);
    blockGrid->addWidget(actions, 2, 0);

    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setupStyleSheet();
    pushPage(btnMove, QStringLiteral("move_normal.bmp"), QStringLiteral("move_down.bmp"), pMove, move);
    pushPage(btnRotate, QStringLiteral("rotate_normal.bmp"), QStringLiteral("rotate_down.bmp"), pRotate, rotate);
    pushPage(btnMirror, QStringLiteral("scale_normal.bmp"), QStringLiteral("scale_down.bmp"), pMirror, mirror);
    pushPage(btnSize, QStringLiteral("resize_normal.bmp"), QStringLiteral("resize_down.bmp"), pSize, size);
    pushPage(btnLean, QStringLiteral("slope_normal.bmp"), QStringLiteral("slope_down.bmp"), pLean, lean);
    setCurrentPage(btnMove);
    // The owner (the main window) hands over the current document and its changes.
    on_currentDoc_changed(DocSceneHandle());
    connect(btnApply, &QPushButton::clicked, this, &MatrixDialog::slot_apply);
    connect(btnCopy, &QPushButton::clicked, this, &MatrixDialog::slot_applyToCopy);
    connect(btnExit, &QPushButton::clicked, this, &MatrixDialog::slot_exit);
    btnExit->hide();
}

void MatrixDialog::pushPage(CImageButton* button, const QString& normalPicture, const QString& downPicture,
                            QWidget* page, MatrixBase* matrix)
{
    if (button == nullptr)
        return;
    button->insert(ternvale::Theme_ImageFilePath(normalPicture), false);
    button->insert(ternvale::Theme_ImageFilePath(downPicture), true);
    const bool known = m_pages.contains(button);
    m_pages[button] = qMakePair(page, matrix);
    if (!known)
        connect(button, &CImageButton::clicked, this, &MatrixDialog::slot_switch_page);
}

void MatrixDialog::setCurrentPage(CImageButton* button)
{
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
        it.key()->setCurrentValue(it.key() == button);
    if (m_pages.contains(button))
        m_stack->setCurrentWidget(m_pages.value(button).first);
}

MatrixBase* MatrixDialog::currentMatrixBase() const
{
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it)
        if (it.key()->getCurrentValue().toBool())
            return it.value().second;
    return nullptr;
}

void MatrixDialog::slot_switch_page()
{
    if (auto* button = qobject_cast<CImageButton*>(sender()))
        setCurrentPage(button);
}

void MatrixDialog::slot_apply()
{
    MatrixBase* page = currentMatrixBase();
    if (page != nullptr && page->isObjValid())
        page->apply();
}

void MatrixDialog::slot_applyToCopy()
{
    MatrixBase* page = currentMatrixBase();
    if (page != nullptr && page->isObjValid())
        page->applyToCopy();
}

void MatrixDialog::slot_exit() { reject(); }

void MatrixDialog::on_currentDoc_changed(DocSceneHandle doc)
{
    disconnect(m_docConnection);
    if (!doc.isNull())
        m_docConnection = connect(doc.data(), &Scene::signal_doc_changed, this, &MatrixDialog::on_docChanged);
    for (const auto& entry : m_pages)
        entry.second->setCurrentDoc(doc);
    if (!doc.isNull())
        on_docChanged(QString::fromStdString(doc->uuid()));
}

void MatrixDialog::on_docChanged(QString id)
{
    for (const auto& entry : m_pages) {
        MatrixBase* page = entry.second;
        const DocSceneHandle scene = page->currentDoc();
        if (scene.isNull()) {
            page->reset();
        } else if (QString::fromStdString(scene->uuid()) == id) {
            page->setObjectList(scene->selectedObjList(false));
        } else {
            page->reset();
        }
    }
}
