// The text settings the text page does not show: how character spacing is measured, the
// spacings, the width factor, equal-width characters, fixed size and the text on an arc. Its
// style group stays disabled and collapsed, so arrangement, alignment and glyph pass through.
#pragma once

#include "textRecordTypes.h"
#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class TextPropertyDialog;
}

class TextPropertyDialog : public CDialog {
    Q_OBJECT
public:
    explicit TextPropertyDialog(QWidget* parent = nullptr);
    ~TextPropertyDialog() override;

    void setParam(DS_Text param);
    void present();
    void fetch();

    void setArrangeTypeUi(bool horizontal);
    bool getArrangeTypeUi() const;
    void setCharAlignTypeUi(CharAlignType type);
    CharAlignType getCharAlignTypeUi() const;
    void setCharSpaceTypeUi(CharSpaceType type);
    CharSpaceType getCharSpaceTypeUi() const;

    // The held record; the opener reads it after an accepted exec().
    DS_Text m_param;

signals:
    void signal_apply(DS_Text param);

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_btn_apply_clicked();
    void on_arrange_changed();

private:
    std::unique_ptr<Ui::TextPropertyDialog> ui;
};
