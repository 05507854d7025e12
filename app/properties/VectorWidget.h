// Property page of a group built from a vector file: the file, joined path ends, and how the
// file is fitted when it is loaded again (size, ratio, anchor or centre). The panel does not
// register it.
#pragma once

#include "canvas/GroupObject.h"
#include "textprops/PropWidget.h"

#include <memory>

namespace Ui {
class VectorWidget;
}

class VectorWidget : public PropWidget {
    Q_OBJECT
public:
    explicit VectorWidget(QWidget* parent = nullptr);
    ~VectorWidget() override;

    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void apply() override;
    void present();
    void fetch();
    void updateUi();
    const DS_Vector& record() const { return m_prop; }

private slots:
    void on_btn_loadVector_clicked();

private:
    std::unique_ptr<Ui::VectorWidget> ui;
    QSharedPointer<GroupObject> m_obj;
    DS_Vector m_prop;
};
