// Split button with a drop-down menu.
#include "MenuButton.h"

#include "foundation/themeResources.h"
#include "ui_MenuButton.h"

#include <QMenu>

MenuButton::MenuButton(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::MenuButton>())
{
    ui->setupUi(this);
    setContentsMargins(0, 0, 0, 0);
    // Connected by hand, because this slot's name does not follow the on_object_signal pattern by
    // which setupUi wires on_pbtnMain_clicked.
    connect(ui->pbtnMenu, &QPushButton::clicked, this, &MenuButton::slot_menubtn_clicked);
    m_menu = new QMenu(this);
    ui->pbtnMenu->hide();
    ui->pbtnMenu->setIcon(QIcon(ternvale::Theme_ImageFilePath("up.png")));
}

MenuButton::~MenuButton() = default;

QString MenuButton::getText() const
{
    return ui->pbtnMain->text();
}

void MenuButton::setText(const QString& text)
{
    ui->pbtnMain->setText(text);
}

int MenuButton::getMenuWidth() const
{
    return ui->pbtnMenu->width();
}

void MenuButton::setMenuWidth(int w)
{
    ui->pbtnMenu->setMinimumWidth(w);
}

void MenuButton::addMenuAction(QAction* a)
{
    m_menu->addAction(a);
}

void MenuButton::setMenuButtonVisible(bool visible)
{
    ui->pbtnMenu->setVisible(visible);
}

bool MenuButton::isMenuButtonVisible() const
{
    // isHidden reads the button's own flag, so the answer holds even while the window around it is
    // not shown; isVisible would be false then.
    return !ui->pbtnMenu->isHidden();
}

QPushButton* MenuButton::mainButton() const
{
    return ui->pbtnMain;
}

QPushButton* MenuButton::menuButton() const
{
    return ui->pbtnMenu;
}

void MenuButton::on_pbtnMain_clicked()
{
    emit signal_mainclick();
}

void MenuButton::slot_menubtn_clicked(bool)
{
    // Above the arrow button, right-aligned with it.
    const QSize hint = m_menu->sizeHint();
    // With an arrow button 20 wide and a menu of 120 by 80, the point is (-100, -80): the menu's
    // right edge meets the button's and its bottom edge meets the button's top.
    const QPoint local(ui->pbtnMenu->width() - hint.width(), -hint.height());
    // Returns only when the menu has closed; the chosen action has fired by then.
    m_menu->exec(ui->pbtnMenu->mapToGlobal(local));
}
