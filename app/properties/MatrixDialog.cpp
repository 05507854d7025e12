/*
 * Switches between the transform pages and passes the buttons' commands to the one shown. Each
 * page is registered under its image button, and the button's value marks the current page. A new
 * document goes to all pages, and every change reported by its scene refreshes their selection, so
 * a page that comes to the front is already up to date.
 */
#include "MatrixDialog.h"

#include "MatrixLean.h"
#include "MatrixMirror.h"
#include "MatrixMove.h"
#include "MatrixRotate.h"
#include "MatrixSize.h"
#include "editor/DocScene.h"
#include "foundation/CApp.h"
#include "foundation/themeResources.h"
#include "ui_MatrixDialog.h"
#include "widgets/CImageButton.h"

MatrixDialog::MatrixDialog(QWidget* parent) : CDialog(parent), ui(std::make_unique<Ui::MatrixDialog>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setupStyleSheet();
    pushPage(ui->btn_move, QStringLiteral("move_normal.bmp"), QStringLiteral("move_down.bmp"), ui->page_move,
             ui->widget_move);
    pushPage(ui->btn_rotate, QStringLiteral("rotate_normal.bmp"), QStringLiteral("rotate_down.bmp"), ui->page_rotate,
             ui->widget_rotate);
    pushPage(ui->btn_mirror, QStringLiteral("scale_normal.bmp"), QStringLiteral("scale_down.bmp"), ui->page_mirror,
             ui->widget_mirror);
    pushPage(ui->btn_size, QStringLiteral("resize_normal.bmp"), QStringLiteral("resize_down.bmp"), ui->page_size,
             ui->widget_size);
    pushPage(ui->btn_lean, QStringLiteral("slope_normal.bmp"), QStringLiteral("slope_down.bmp"), ui->page_lean,
             ui->widget_lean);
    // The pages must be registered before this point: choosing a page and handing over the
    // document both go through m_pages.
    setCurrentPage(ui->btn_move);
    // The owner (the main window) hands over the current document and its changes.
    on_currentDoc_changed(DocSceneHandle());
    connect(ui->btn_apply, &QPushButton::clicked, this, &MatrixDialog::slot_apply);
    connect(ui->btn_applyToCopy, &QPushButton::clicked, this, &MatrixDialog::slot_applyToCopy);
    connect(ui->btn_exit, &QPushButton::clicked, this, &MatrixDialog::slot_exit);
    ui->btn_exit->hide();
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &MatrixDialog::notifyLanguage);
}

void MatrixDialog::notifyLanguage()
{
    ui->retranslateUi(this);
    for (const auto& page : qAsConst(m_pages))
        if (page.second != nullptr)
            page.second->retranslate();
}

MatrixDialog::~MatrixDialog() = default;

// Ties a button to its stack page and its transform page; the pictures belong to the button values
// false and true.
void MatrixDialog::pushPage(CImageButton* button, const QString& normalPicture, const QString& downPicture,
                            QWidget* page, MatrixBase* matrix)
{
    if (button == nullptr)
        return;
    button->insert(ternvale::Theme_ImageFilePath(normalPicture), false);
    button->insert(ternvale::Theme_ImageFilePath(downPicture), true);
    // Asked before the assignment, which would itself create the entry. Registering a button again
    // replaces its pages without a second connection, so a click still runs the slot once.
    const bool known = m_pages.contains(button);
    m_pages[button] = qMakePair(page, matrix);
    if (!known)
        connect(button, &CImageButton::clicked, this, &MatrixDialog::slot_switch_page);
}

// Exactly the given button gets the value true, which currentMatrixBase() later looks for. An
// unregistered button leaves the stack as it is and no page current, so Apply does nothing.
void MatrixDialog::setCurrentPage(CImageButton* button)
{
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
        it.key()->setCurrentValue(it.key() == button);
    if (m_pages.contains(button))
        ui->stackedWidget->setCurrentWidget(m_pages.value(button).first);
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

// A null document empties the pages and leaves no connection.
void MatrixDialog::on_currentDoc_changed(DocSceneHandle doc)
{
    // The previous scene is disconnected first; otherwise its changes would still arrive here
    // after the switch.
    disconnect(m_docConnection);
    if (!doc.isNull())
        m_docConnection = connect(doc.data(), &Scene::signal_doc_changed, this, &MatrixDialog::on_docChanged);
    for (const auto& entry : m_pages)
        entry.second->setCurrentDoc(doc);
    // Comes after the loop because on_docChanged() reads the scene from each page; it fills in the
    // current selection without waiting for the first change.
    if (!doc.isNull())
        on_docChanged(QString::fromStdString(doc->uuid()));
}

// Compares the id with each page's own scene. On a mismatch reset() drops the scene too, so the
// page stays empty until on_currentDoc_changed() hands one over.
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
