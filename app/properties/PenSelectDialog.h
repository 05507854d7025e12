// Lists the pen numbers used in a document and selects every object of the chosen pen.
#pragma once

#include "canvas/InteractiveObject.h"
#include "widgets/CDialog.h"

#include <QSharedPointer>

#include <memory>

class DocScene;

namespace Ui {
class PenSelectDialog;
}

class PenSelectDialog : public CDialog {
    Q_OBJECT
public:
    explicit PenSelectDialog(QWidget* parent = nullptr);
    ~PenSelectDialog() override;

    void setShapeList(QSharedPointer<DocScene> scene);
    // One row per pen number in use (0 to 31), in the order first met.
    void present();
    // Selects the objects of the current row's pen.
    void fetch();

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    std::unique_ptr<Ui::PenSelectDialog> ui;
    QSharedPointer<DocScene> m_scene;
    InteractiveObjectList m_objs;
};
