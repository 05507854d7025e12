// The application's own page on the route "/pages/gallery/gallery", in a dialog made on first use.
#pragma once

#include "EmbeddedWebPage.h"
#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class OnlineGalleryPageDialog;
}

class OnlineGalleryPageDialog : public CDialog {
    Q_OBJECT
public:
    // The dialog, made on the first call with parent (the main window).
    static OnlineGalleryPageDialog* instance(QWidget* parent = nullptr);
    ~OnlineGalleryPageDialog() override;

    // Reloads the page of the embedded window.
    void reload();
    static constexpr const char* kRoute = "/pages/gallery/gallery";

    // The embedded page, for the main window's and the tests' checks.
    EmbeddedWebPage& page() { return m_page; }

private:
    explicit OnlineGalleryPageDialog(QWidget* parent);

    std::unique_ptr<Ui::OnlineGalleryPageDialog> ui;
    EmbeddedWebPage m_page;
};
