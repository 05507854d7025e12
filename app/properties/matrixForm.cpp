#include "matrixForm.h"

#include "themeResources.h"

#include <QPixmap>

namespace matrix_form {

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QDoubleSpinBox* doubleSpin(QWidget* parent, const char* name, double min, double max, int decimals, double value)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(decimals);
    s->setRange(min, max);
    s->setSingleStep(1);
    s->setValue(value);
    return s;
}

QLabel* picture(QWidget* parent, const char* name, const QString& themeFile)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(QPixmap(ternvale::Theme_ImageFilePath(themeFile)));
    return l;
}

}  // namespace matrix_form

#include "CImageButton.h"

#include <QIcon>
#include <QToolButton>

namespace matrix_form {

QToolButton* lockButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCheckable(true);
    QIcon icon;
    icon.addFile(ternvale::Theme_ImageFilePath(QStringLiteral("lock.png")), QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(ternvale::Theme_ImageFilePath(QStringLiteral("unlock.png")), QSize(), QIcon::Normal, QIcon::Off);
    b->setIcon(icon);
    b->setChecked(true);
    return b;
}

CImageButton* toggleButton(QWidget* parent, const char* name, const QString& text, const QString& offPicture,
                           const QString& onPicture)
{
    auto* b = new CImageButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->insert(ternvale::Theme_ImageFilePath(offPicture), false);
    b->insert(ternvale::Theme_ImageFilePath(onPicture), true);
    return b;
}

}  // namespace matrix_form
