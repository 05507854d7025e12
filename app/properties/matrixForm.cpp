/*
 * Resolves theme picture names to file paths and puts the pictures into a label, a tool button or
 * a two-picture image button. Nothing is kept between calls, and each path is resolved at the
 * call.
 */
#include "matrixForm.h"

#include "foundation/themeResources.h"
#include "widgets/CImageButton.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace matrix_form {

void showPicture(QLabel* label, const QString& themeFile)
{
    label->setPixmap(QPixmap(ternvale::Theme_ImageFilePath(themeFile)));
}

void showLockPictures(QToolButton* button)
{
    QIcon icon;
    // On and Off follow the button's checked state, so the button must be checkable.
    icon.addFile(ternvale::Theme_ImageFilePath(QStringLiteral("lock.png")), QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(ternvale::Theme_ImageFilePath(QStringLiteral("unlock.png")), QSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
}

void makeToggle(CImageButton* button, const QString& offPicture, const QString& onPicture)
{
    button->insert(ternvale::Theme_ImageFilePath(offPicture), false);
    button->insert(ternvale::Theme_ImageFilePath(onPicture), true);
}

}  // namespace matrix_form
