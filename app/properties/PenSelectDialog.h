// Lists the pen numbers used in a document and selects every object of the chosen pen.
#pragma once

#include "CDialog.h"
#include "InteractiveObject.h"

#include <QSharedPointer>

class DocScene;
class QTableWidget;

class PenSelectDialog : public CDialog {
    Q_OBJECT
public:
    explicit PenSelectDialog(QWidget* parent = nullptr);

    void setShapeList(QSharedPointer<DocScene> scene);
    // One row per pen number in use (0 to 31), in the order first met.
    void present();
    // Selects the objects of the current row's pen.
    void fetch();

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    QSharedPointer<DocScene> m_scene;
    InteractiveObjectList m_objs;
    QTableWidget* m_table = nullptr;
};
