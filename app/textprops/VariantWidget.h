// The content editor of text-bearing objects: a plain text, or an ordered list of data-source
// elements whose values joined make the text. It keeps copies; the embedding page commits them
// when signal_edit arrives. Elements are never changed in place: editing replaces them.
#pragma once

#include "widgets/CWidget.h"

#include "doc/datafeedEntityList.h"

#include <memory>
#include <string>

namespace Ui {
class VariantWidget;
}

class VariantWidget : public CWidget {
    Q_OBJECT
public:
    explicit VariantWidget(QWidget* parent = nullptr);
    ~VariantWidget() override;

    void reset();
    // Shares the elements with the caller's list; no redraw.
    void setDatafeedList(DatafeedEntityList& list);
    // Not blocked: with watching on it is reported like typing.
    void setContent(std::wstring content);
    void setUseSourceList(bool use) { m_useSourceList = use; }
    bool isUseSourceList() const { return m_useSourceList; }
    const DatafeedEntityList& datafeedList() const { return m_datafeedList; }
    const std::wstring& content() const { return m_content; }
    void setWatchTextChangeEvent(bool watch) { m_watchTextChange = watch; }
    void showPromptText(bool show);

    void present();
    void presentList();
    void fetch();
    void notifyLanguage() override;

signals:
    void signal_edit();
    void signal_textchanged();

public slots:
    void on_check_variable_stateChanged(int state);
    void on_btn_var_add_clicked();
    void on_btn_var_remove_clicked();
    void on_btn_var_moveup_clicked();
    void on_btn_var_movedown_clicked();
    void on_btn_var_edit_clicked();
    void onNotifyLanguage() { notifyLanguage(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_edit_content_textChanged();

private:
    DatafeedEntityList m_datafeedList;
    std::wstring m_content;
    bool m_useSourceList = false;
    int m_curRow = 0;
    int m_editHeight = 0;
    bool m_watchTextChange = false;
    std::unique_ptr<Ui::VariantWidget> ui;
};
