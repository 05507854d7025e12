// The Zelk tool-bar group: form, button styling and the pages the buttons open.
#include "Zelk_ToolbarParts.h"

#include "CBadgeButton.h"
#include "iniConfig.h"
#include "styleText.h"
#include "themeResources.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVariant>

namespace {

const QSize kInitialSize(449, 46);
const char* const kButtonClass = "labelbutton roundborder";
// Path of the contact page below the OEM's home page.
const char* const kContactPath = "/pages/contact";

// An empty address means the setting is not configured; the click then does nothing.
void openPage(const QString& url)
{
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url));
}

}  // namespace

Zelk_ToolbarParts::Zelk_ToolbarParts(QWidget* parent)
    : QWidget(parent)
{
    // setupUi comes first: styleButtons reads the buttons' sizes and texts, and the hide calls
    // need the pointers it fills.
    setupUi();
    styleButtons();
    // Both stay created, styled and connected. An explicit hide outlasts the showing of the
    // parent, so they appear only after a show of their own.
    buttonProjects->hide();
    buttonNotice->hide();
}

void Zelk_ToolbarParts::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("Zelk_ToolbarParts");
    resize(kInitialSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);

    buttonShare = new QToolButton(this);
    buttonShare->setObjectName("buttonShare");
    buttonShare->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(buttonShare);

    buttonProjects = new CBadgeButton(this);
    buttonProjects->setObjectName("buttonProjects");
    layout->addWidget(buttonProjects);

    auto* links = new QHBoxLayout();
    links->setSpacing(2);
    int left, top, right, bottom;
    // setContentsMargins sets all four sides at once, so the current ones are read first and only
    // the left one changes.
    links->getContentsMargins(&left, &top, &right, &bottom);
    links->setContentsMargins(10, top, right, bottom);
    // The pairs hold the addresses of the pointer fields, so the loop stores each new button in
    // its field; its order is the order in the layout.
    for (auto [button, name] : {std::pair{&buttonHelp, "buttonHelp"}, std::pair{&buttonNotice, "buttonNotice"},
                                std::pair{&buttonShopping, "buttonShopping"}}) {
        *button = new QPushButton(this);
        (*button)->setObjectName(name);
        (*button)->setProperty("class", QString::fromLatin1(kButtonClass));
        links->addWidget(*button);
    }
    layout->addLayout(links);

    retranslateUi();
    // Connects the on_NAME_clicked slots to the children by object name, so it must follow the
    // setObjectName calls, and a name changed without its slot leaves that button unconnected.
    QMetaObject::connectSlotsByName(this);
}

void Zelk_ToolbarParts::retranslateUi()
{
    buttonShare->setText(tr("分享到社区"));
    buttonProjects->setText(tr("Sovra Projects"));
    buttonHelp->setText(tr("帮助"));
    buttonNotice->setText(tr("公告"));
    buttonShopping->setText(tr("商城"));
}

void Zelk_ToolbarParts::styleButtons()
{
    // The sizes below follow from this height: 30 gives an icon side of 24, a corner radius of 14,
    // an image height of 29 and a buttonProjects height of 48.
    const int shareHeight = buttonShare->height();
    const int d = static_cast<int>(0.8 * shareHeight);
    buttonShare->setIcon(ternvale::createScaledIcon(d, d, ternvale::Theme_ImageFilePath("ShareToCommunity.png")));
    buttonShare->setIconSize(QSize(d, d));
    buttonShare->setStyleSheet(QString("border-radius: %1px").arg(shareHeight / 2 - 1));

    int textWidth = ternvale::CalcStringWidth(buttonProjects->text());
    if (textWidth == 0)
        textWidth = buttonShare->width();
    const int em = ternvale::CalcOneEmSize();
    const int width = buttonProjects->SetImage(ternvale::Theme_ImageFilePath("sovraprojects.png"),
                                               ternvale::Theme_ImageFilePath("badge.png"),
                                               static_cast<int>(1.5 * em + textWidth), shareHeight - 1);
    const int height = static_cast<int>(1.6 * shareHeight);
    // The selector relies on the object name given in setupUi. Equal minimum and maximum heights
    // pin the height.
    buttonProjects->setStyleSheet(
        QString("#buttonProjects {width: %1px;height: %2px; min-height: %3px; max-height: %4px;padding: 0;"
                "font-weight: bold;color: #626262;background-color: #F9F9F9;}")
            .arg(width)
            .arg(height)
            .arg(height)
            .arg(height));
}

QString Zelk_ToolbarParts::communityUrl()
{
    return ternvale::OEMIni_Get("UI", "CommunityUrl", QString());
}

QString Zelk_ToolbarParts::homeUrl()
{
    return ternvale::OEMIni_Get("UI", "HomePageUrl", QString());
}

QString Zelk_ToolbarParts::contactUrl()
{
    const QString home = homeUrl();
    // Without the test an empty home page would give the bare path, which openPage would not
    // recognise as unset. The path starts with a slash, so the setting should end without one.
    return home.isEmpty() ? QString() : home + kContactPath;
}

void Zelk_ToolbarParts::on_buttonShare_clicked()
{
    openPage(communityUrl());
}

void Zelk_ToolbarParts::on_buttonProjects_clicked()
{
    openPage(communityUrl());
}

void Zelk_ToolbarParts::on_buttonNotice_clicked()
{
    openPage(communityUrl());
}

void Zelk_ToolbarParts::on_buttonHelp_clicked()
{
    openPage(contactUrl());
}

void Zelk_ToolbarParts::on_buttonShopping_clicked()
{
    // The shop button has no setting of its own and opens the home page.
    openPage(homeUrl());
}
