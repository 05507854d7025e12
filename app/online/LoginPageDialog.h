// The application's own page on the route "/pages/my/my", in a dialog made on first use.
#pragma once

#include "EmbeddedWebPage.h"
#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class LoginPageDialog;
}

class LoginPageDialog : public CDialog {
    Q_OBJECT
public:
    // The dialog, made on the first call with parent (none: a top-level window).
    static LoginPageDialog* instance(QWidget* parent = nullptr);
    ~LoginPageDialog() override;

    // Reloads the page of the embedded window.
    void reload();
    static constexpr const char* kRoute = "/pages/my/my";

    // The embedded page, for the main window's and the tests' checks.
    EmbeddedWebPage& page() { return m_page; }

private:
    explicit LoginPageDialog(QWidget* parent);

    std::unique_ptr<Ui::LoginPageDialog> ui;
    EmbeddedWebPage m_page;
};
