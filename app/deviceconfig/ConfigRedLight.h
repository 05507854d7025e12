// Controller parameter page of the red indicator light: what it traces, its speed, and the
// offset and size ratio of its path; a preview runs the light on the current controller with
// the values on the page.
#pragma once

#include "ParaBase.h"

#include <functional>
#include <memory>

class QovDoc;

namespace Ui {
class ConfigRedLight;
}

class ConfigRedLight : public ParaBase {
    Q_OBJECT
public:
    explicit ConfigRedLight(QWidget* parent = nullptr);
    ~ConfigRedLight() override;

    // The whole red-light part of the record.
    void getParam(QovTolmParam& out) override;
    void present() override;
    void fetch() override;
    void updateData(bool toRecord);
    // The chosen outline: 0 bounding rectangle, 1 contour; 0 when none is chosen.
    int getRedType() const;

    // The document the preview traces: the main window gives its current tab's document. With
    // none, the job takes the document associated with the controller.
    using DocumentSource = std::function<std::shared_ptr<QovDoc>()>;
    static void setCurrentDocumentSource(DocumentSource source);

private slots:
    void on_btnRedLightPreView_clicked();

private:
    void initialize();

    std::unique_ptr<Ui::ConfigRedLight> ui;
};
