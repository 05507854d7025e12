// Read-only table of the application's shortcuts: the functions the user can reach by key, each
// with the stored key or, where the store has none, the built-in one. The settings dialog's
// Shortcut key page and the shortcut dialog of the main window show it.
#pragma once

#include "widgets/ShortKeyProperty.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace Ui {
class ShortkeySettingWidget;
}

class ShortkeySettingWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShortkeySettingWidget(QWidget* parent = nullptr);
    ~ShortkeySettingWidget() override;

    // The functions shown, in ascending id order, with the keys they fall back on.
    static std::vector<ShortKeyProperty> fallbackTable();

    // The shortcut as the table shows it.
    static QString keyText(const ShortKeyProperty& entry);

    // The shown entries from the fallback table and the shortcut store.
    void initializeMap();
    void present();
    const std::map<ShortKeyId, ShortKeyProperty>& shownKeys() const { return m_keyMap; }

private slots:
    // The button stays hidden; it puts the store back to its built-in table after a question.
    void on_btn_reset_clicked();
    // The table is read-only: a double-click does nothing.
    void on_tableWidget_cellDoubleClicked(int row, int column);

private:
    std::unique_ptr<Ui::ShortkeySettingWidget> ui;
    std::map<ShortKeyId, ShortKeyProperty> m_keyMap;
};
