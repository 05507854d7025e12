// Non-modal transform window, on top of the main window: five pages (move, rotate, mirror,
// size, slant) that act on the selection of the current document, with Apply and Apply to copy.
// It follows the current document the main window hands it and that scene's selection.
#pragma once

#include "MatrixBase.h"
#include "widgets/CDialog.h"

#include <QMap>
#include <QMetaObject>
#include <QPair>

#include <memory>

class CImageButton;

namespace Ui {
class MatrixDialog;
}

class MatrixDialog : public CDialog {
    Q_OBJECT
public:
    explicit MatrixDialog(QWidget* parent = nullptr);
    ~MatrixDialog() override;

    void pushPage(CImageButton* button, const QString& normalPicture, const QString& downPicture, QWidget* page,
                  MatrixBase* matrix);
    void setCurrentPage(CImageButton* button);
    MatrixBase* currentMatrixBase() const;

public:
    // Connected by its owner: no child of that name, so it is no slot for connectSlotsByName.
    void on_currentDoc_changed(DocSceneHandle doc);
public slots:
    void slot_switch_page();
    void slot_apply();
    void slot_applyToCopy();
    void slot_exit();
    void on_docChanged(QString id);
    // The window lives for the whole run: a language switch names its texts again.
    void notifyLanguage();

private:
    std::unique_ptr<Ui::MatrixDialog> ui;
    QMap<CImageButton*, QPair<QWidget*, MatrixBase*>> m_pages;
    QMetaObject::Connection m_docConnection;
};
