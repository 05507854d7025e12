// Property page of text objects: font type and font, height, alignment, reading direction,
// style, spacing and the variable content; every accepted change is one undoable edit.
#pragma once

#include "PropWidget.h"
#include "canvas/TextObject.h"

#include "shape/fontEntity.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TextWidget;
}

class TextWidget : public PropWidget {
    Q_OBJECT
public:
    explicit TextWidget(QWidget* parent = nullptr);
    ~TextWidget() override;

    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void apply() override { fetch(); }
    void present();
    void fetch();
    void initializeFontList();
    // True when the record's font draws every character of the content (line breaks aside).
    bool checkQrTextFont();
    void notifyLanguage() override;

    const DS_Text& record() const { return m_param; }

public slots:
    void on_combo_fontType_changed(QVariant value);
    void on_combo_font_changed(QVariant value);
    void currentValue_changed(QVariant value);
    void directionClicked(bool checked);
    void editingFinished();
    void on_variant_changed();
    void on_variant_textchanged();
    void on_btn_fill_clicked();
    // The text style dialog on the page's record: each Apply commits at once, OK commits the rest.
    void on_btn_style_clicked();
    void on_pbtnMoreSettings_clicked() { on_btn_style_clicked(); }
    void slot_more_settings() { on_btn_style_clicked(); }
    // The record-output dialog; OK commits its settings.
    void on_btn_output_clicked();
    void onNotifyLanguage() { notifyLanguage(); }
    // A record from the text style dialog's Apply: committed at once; a change of alignment or
    // of reading direction keeps the text's centre where it was.
    void slot_textproperty_changed(DS_Text record);

private:
    void fillFixedLists();
    void selectRecordFont();
    void commit(const std::function<void(TextEntity&)>& finish);

    std::unique_ptr<Ui::TextWidget> ui;
    QSharedPointer<TextObject> m_object;
    DS_Text m_param;
    std::vector<std::shared_ptr<FontEntity>> m_fontList;
    int m_fontListType = 4;
    // The font type was switched away from outline fonts: the commit also switches the fill off.
    bool m_dropFill = false;
    // A last step for the next commit's edited copy (keeping the text's centre).
    std::function<void(TextEntity&)> m_pendingFinish;
};
