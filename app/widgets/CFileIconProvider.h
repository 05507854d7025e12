// Theme icons of the file manager: one for folders, one for every file whatever its type.
#pragma once

#include <QFileIconProvider>

class CFileIconProvider : public QFileIconProvider {
public:
    CFileIconProvider() = default;

    // Folder and File from the theme's images; other types as the toolkit gives them.
    QIcon icon(QFileIconProvider::IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
};
