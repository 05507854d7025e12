// Small dialog around the anchor chooser, with Confirm and Cancel.
#pragma once

#include "CDialog.h"
#include "uiHelpers.h"

class AnchorWidget;
class QPushButton;

class AnchorDialog : public CDialog {
    Q_OBJECT
public:
    explicit AnchorDialog(QWidget* parent = nullptr);

    void setAnchorType(AnchorType type);
    AnchorType getAnchorType() const;
    void notifyLanguage() override;

public slots:
    void slot_ok();
    void slot_cancel();
    void onNotifyLanguage();

private:
    AnchorWidget* m_anchor = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
