// The application's own page on the route "/pages/ai/ai", in a dialog made on first use.
#pragma once

#include <QDialog>
#include "EmbeddedWebPage.h"

#include <memory>

namespace Ui {
class AiDialog;
}

class AiDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog, made on the first call with parent (the main window).
    static AiDialog* instance(QWidget* parent = nullptr);
    ~AiDialog() override;

    static constexpr const char* kRoute = "/pages/ai/ai";

    // The embedded page, for the main window's and the tests' checks.
    EmbeddedWebPage& page() { return m_page; }

private:
    explicit AiDialog(QWidget* parent);

    std::unique_ptr<Ui::AiDialog> ui;
    EmbeddedWebPage m_page;
};
