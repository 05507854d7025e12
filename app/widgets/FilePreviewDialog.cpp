// File dialog with a preview row. Being a subclass, it is always the widget-based dialog, whose
// grid layout can take the extra row; the platform's native panel has none.
#include "FilePreviewDialog.h"

#include "CDialog.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QGridLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

FilePreviewDialog::FilePreviewDialog(QWidget* parent, const QString& caption,
                                     const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter)
{
    setWindowFlags(CDialog::defaultWindowFlags());
    setFileMode(QFileDialog::ExistingFile);
    setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    setLabelText(QFileDialog::Accept, tr("Ok"));
    setLabelText(QFileDialog::Reject, tr("Cancel"));
    setLabelText(QFileDialog::LookIn, tr("Look in"));
    setLabelText(QFileDialog::FileName, tr("File name"));
    setLabelText(QFileDialog::FileType, tr("File type"));
    // The detailed file list's size, type and date take the room their texts need once a
    // folder is listed; the list scrolls sideways when they and the name do not fit.
    auto* files = findChild<QFileSystemModel*>();
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (files != nullptr && details != nullptr)
        connect(files, &QFileSystemModel::directoryLoaded, details, [details] { fitDetailColumns(details); });
}

void FilePreviewDialog::fitDetailColumns(QTreeView* details)
{
    if (details->model() == nullptr)
        return;
    for (int column = 1; column < details->header()->count(); ++column)
        details->resizeColumnToContents(column);
}

FilePreviewDialog::~FilePreviewDialog()
{
    delete m_previewLayout;
    delete m_previewWidget;
}

void FilePreviewDialog::setPreviewWidget(QWidget* preview)
{
    delete m_previewWidget;
    m_previewWidget = preview;
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr || preview == nullptr)
        return;
    // An earlier preview layout stays in the grid, empty, above the new row.
    m_previewLayout = new QVBoxLayout;
    m_previewLayout->addWidget(preview);
    grid->addLayout(m_previewLayout, grid->rowCount(), 0, -1, -1);
}

void FilePreviewDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView")))
        fitDetailColumns(details);
    // The toolkit's dialog opens its places list narrower than "Computer": the list takes the
    // room its entries need, the file list the rest.
    auto* places = findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places == nullptr || splitter == nullptr || splitter->count() < 2 || places->model() == nullptr)
        return;
    const int need = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                     places->verticalScrollBar()->sizeHint().width();
    QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2 || sizes[0] >= need)
        return;
    const int total = sizes[0] + sizes[1];
    sizes[0] = need;
    sizes[1] = qMax(0, total - need);
    splitter->setSizes(sizes);
}
