// The full pen parameter editor: every parameter of one pen, written into the opener's record
// as soon as the operator leaves a field; the opener decides on the result whether to keep it.
#pragma once

#include "editor/DocScene.h"
#include "widgets/CDialog.h"

#include "qovlink/qovPenParam.h"
#include "qovlink/qovTolmParam.h"

#include <QSharedPointer>

#include <memory>

namespace Ui {
class ALLPenPara;
}

using DocSceneHandle = QSharedPointer<DocScene>;

class ALLPenPara : public CDialog {
    Q_OBJECT
public:
    ALLPenPara(QWidget* parent, QovPenParam* pen, DocSceneHandle scene);
    ~ALLPenPara() override;

    void setCurPenList(QovPenArray list) { m_penList = std::move(list); }
    void setDefaultTolmPara(QovTolmParam param) { m_tolmParam = std::move(param); }
    // false: the pen into the form; true: the form into the pen.
    void updateData(bool fromForm);

public slots:
    void slot_editPenData();
    void on_lineEdit_markNum_textEdited(const QString& text);
    void on_btn_OK_clicked();
    void on_btn_Close_clicked();

private:
    QovPenParam* m_pen;
    DocSceneHandle m_scene;
    QovPenArray m_penList{32};
    QovTolmParam m_tolmParam;
    std::unique_ptr<Ui::ALLPenPara> ui;
};
