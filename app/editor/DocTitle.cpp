// Document tab title.
#include "DocTitle.h"

#include "foundation/styleClass.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "ui_DocTitle.h"

#include <QStyle>

DocTitle::DocTitle(QWidget* parent) : CWidget(parent), ui(std::make_unique<Ui::DocTitle>())
{
    ui->setupUi(this);
    // This needs the widgets that setupUi has just made, as it styles the background and the name
    // label at once.
    setCurrentDocFlag(false);
    connect(ui->btn_docClose, &CMouseTrackingToolButton::signal_mouseTracking, this,
            &DocTitle::on_closebtn_mouseTracking);
    // The icon and the modified mark start hidden, in step with m_isModified being false. setIcon
    // and setModifiedFlag(true) bring them up.
    ui->label_Icon->hide();
    ui->label_ModifiedFlag->hide();
    ui->label_Icon->setPixmap(QPixmap(ternvale::Theme_ImageFilePath("doc_select.png")));
    ui->btn_docClose->setIcon(QIcon(ternvale::Theme_ImageFilePath("doc_delete.png")));
    const int em = ternvale::CalcOneEmSize();
    ui->btn_docClose->setFixedSize(int(1.6 * em), int(1.2 * em));
    // Room around the name, so neighbouring tabs read apart even without the theme's borders.
    ui->horizontalLayout_2->setContentsMargins(em / 2, em / 4, em / 4, em / 4);
    ui->horizontalLayout_2->setSpacing(em / 4);
}

// The destructor is defined here because the header only forward-declares Ui::DocTitle, and
// unique_ptr needs the complete type to delete it.
DocTitle::~DocTitle() = default;

void DocTitle::setTitle(QString title)
{
    ui->label_docName->setText(title);
    ui->label_docName->setToolTip(title);
}

void DocTitle::setIcon(QPixmap& pixmap)
{
    ui->label_Icon->setPixmap(pixmap);
    ui->label_Icon->show();
}

void DocTitle::repolishName()
{
    // Setting the style sheet again makes the theme's rules for the new classes apply.
    ui->label_docName->setStyleSheet(ui->label_docName->styleSheet());
    ui->label_docName->style()->unpolish(ui->label_docName);
    ui->label_docName->style()->polish(ui->label_docName);
}

// The style class goes on the background widget, while the repolish is done on the name label, so
// that rules reaching the label through that class are evaluated again. m_isCurrent is left to the
// caller: setCurrentDocFlag stores it, setSelected does not.
void DocTitle::applySelectedStyle(bool selected)
{
    ternvale::replaceStyleClass(ui->widget_doctitle_bg, selected ? "selected" : "");
    repolishName();
}

void DocTitle::setCurrentDocFlag(bool current)
{
    m_isCurrent = current;
    applySelectedStyle(current);
    update();
}

void DocTitle::setSelected(bool selected) { applySelectedStyle(selected); }

void DocTitle::setModifiedFlag(bool modified)
{
    // An unchanged flag returns early, which spares the restyling when the same state is reported
    // repeatedly.
    if (modified == m_isModified)
        return;
    m_isModified = modified;
    ternvale::setStyleClass(this, "modified", modified);
    ui->label_ModifiedFlag->setVisible(modified);
    repolishName();
}

void DocTitle::setCloseButtonVisible(bool visible) { ui->btn_docClose->setVisible(visible); }

// isHidden tells whether the button itself was hidden. isVisible would also be false while the tab
// or its window is not on screen yet.
bool DocTitle::isCloseButtonVisible() const { return !ui->btn_docClose->isHidden(); }

void DocTitle::setMinMaxWidth(int min, int max)
{
    setMinimumWidth(min);
    setMaximumWidth(max);
}

// setupUi connects this slot through its name, on_<object>_<signal>, so renaming the button or the
// slot breaks the link without a compile error. The tab does not close anything itself; it emits
// the scene's id.
void DocTitle::on_btn_docClose_clicked() { emit signal_close(m_sceneId); }

// A press with any mouse button counts as a click on the tab, and it is reported on the press, not
// on the release.
void DocTitle::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    emit signal_clicked(m_sceneId);
}
