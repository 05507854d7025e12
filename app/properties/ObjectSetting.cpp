/*
 * Builds the form from its generated layout and puts the theme's save picture on its button,
 * connecting nothing itself.
 */
#include "ObjectSetting.h"

#include "foundation/themeResources.h"
#include "ui_ObjectSetting.h"

#include <QIcon>

ObjectSetting::ObjectSetting(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::ObjectSetting>())
{
    ui->setupUi(this);
    ui->pushButton->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("ProcessingType_save.png"))));
}

ObjectSetting::~ObjectSetting() = default;
