// Small dialog around the anchor chooser, with Confirm and Cancel.
#pragma once

#include "widgets/CDialog.h"
#include "widgets/uiHelpers.h"

#include <memory>

namespace Ui {
class AnchorDialog;
}

class AnchorDialog : public CDialog {
    Q_OBJECT
public:
    explicit AnchorDialog(QWidget* parent = nullptr);
    ~AnchorDialog() override;

    void setAnchorType(AnchorType type);
    AnchorType getAnchorType() const;
    void notifyLanguage() override;

public slots:
    void slot_ok();
    void slot_cancel();
    void onNotifyLanguage();

private:
    // Ui::AnchorDialog is only forward-declared here, so the destructor is defined in the .cpp,
    // where the generated header completes the type that unique_ptr deletes.
    std::unique_ptr<Ui::AnchorDialog> ui;
};
