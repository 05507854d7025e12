// Drives the file manager dialog in tests: its widgets by object name, the listing of the
// current folder once the file-system model has read it, and selecting rows by file name.
#pragma once

#include "widgets/CFileDialog.h"
#include "widgets/CFileListView.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include <QtTest>

namespace file_dialog_test {

template <class T>
inline T* child(CFileDialog& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

inline CFileListView* fileList(CFileDialog& dialog)
{
    return child<CFileListView>(dialog, "list_file");
}

inline QLineEdit* nameField(CFileDialog& dialog)
{
    return child<QLineEdit>(dialog, "edit_fileName");
}

// The names the file list shows in the current folder, once the model has read it.
inline QStringList listed(CFileDialog& dialog, int expected)
{
    CFileListView* view = fileList(dialog);
    QFileSystemModel* model = view->fileSystemModel();
    QStringList names;
    if (model->canFetchMore(view->rootIndex()))
        model->fetchMore(view->rootIndex());
    const bool loaded = QTest::qWaitFor(
        [&] { return model->rowCount(view->rootIndex()) == expected; }, 5000);
    if (!loaded)
        qWarning("listing has %d rows, expected %d", model->rowCount(view->rootIndex()), expected);
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        names << model->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

inline void select(CFileDialog& dialog, const QStringList& names)
{
    CFileListView* view = fileList(dialog);
    for (const QString& name : names) {
        const QModelIndex index =
            view->fileSystemModel()->index(dialog.currentDirectoryPath() + "/" + name);
        QVERIFY2(index.isValid(), qPrintable(name));
        view->selectionModel()->select(index,
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

inline void showDialog(CFileDialog& dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

}  // namespace file_dialog_test
