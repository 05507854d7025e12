// Property page of two-dimensional codes: code type, content, reversal and the readable text's font and
// size. Every change is checked against the code generator first: a record it refuses is
// reported and never reaches the document.
#pragma once

#include "PropWidget.h"
#include "canvas/QrCodeObject.h"

#include "shape/fontEntity.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace Ui {
class QrCodeWidget;
}

class QrCodeWidget : public PropWidget {
    Q_OBJECT
public:
    explicit QrCodeWidget(QWidget* parent = nullptr);
    ~QrCodeWidget() override;

    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void apply() override { fetch(); }
    void present();
    void fetch();
    bool checkQrTextFont();
    void notifyLanguage() override;

    const DS_QrCode& record() const { return m_param; }

public slots:
    void on_combo_barType_changed(QVariant value);
    void on_variant_changed();
    void on_variant_textchanged();
    void on_btn_fill_clicked();
    // The settings dialog on the page's record: each Apply commits at once, OK commits the rest.
    void on_btn_style_clicked();
    void on_pbtnMoreSettings_clicked() { on_btn_style_clicked(); }
    // The record-output dialog; OK commits its settings.
    void on_btn_output_clicked();
    void slot_textproperty_changed(DS_QrCode record);
    void onNotifyLanguage() { notifyLanguage(); }

private slots:
    void on_ckbInvert_stateChanged(int state);
    void on_ckbText_stateChanged(int state);

private:
    std::unique_ptr<Ui::QrCodeWidget> ui;
    QSharedPointer<QrCodeObject> m_object;
    DS_QrCode m_param;
    std::vector<std::shared_ptr<FontEntity>> m_fontList;
};
