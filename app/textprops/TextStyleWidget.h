// A panel with a text's arrangement, alignment and glyph; every click reports the changed record.
#pragma once

#include "textRecordTypes.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TextStyleWidget;
}

class TextStyleWidget : public QWidget {
    Q_OBJECT
public:
    explicit TextStyleWidget(QWidget* parent = nullptr);
    ~TextStyleWidget() override;

    void setParam(DS_Text param);
    const DS_Text& param() const { return m_param; }
    void present();
    // Until this runs, param() can lag behind what the controls show.
    void fetch();

    void setArrangeTypeUi(bool horizontal);
    bool getArrangeTypeUi() const;
    void setCharAlignTypeUi(CharAlignType type);
    // Reads the buttons, not m_param; the two can differ before fetch().
    CharAlignType getCharAlignTypeUi() const;
    void EnableBold(bool enable, bool checked);
    void EnableDot(bool enable, bool checked);

signals:
    // Carries the complete record, so a receiver can replace its own copy instead of merging
    // single fields.
    void signal_apply(DS_Text param);
    void signal_more_settings();

public slots:
    void on_arrange_changed();
    void on_direction_changed(bool checked);
    void on_align_changed();
    void on_fontstyle_changed();
    void on_pbtnMoreSettings_clicked();
    void on_btn_apply_clicked();

private:
    void report();

    std::unique_ptr<Ui::TextStyleWidget> ui;
    // Fields that have no control here stay in this record from setParam() and go out again with
    // the next report.
    DS_Text m_param;
};
