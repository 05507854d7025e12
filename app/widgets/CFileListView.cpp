// File list of the file manager dialog.
#include "CFileListView.h"

#include "CFileDialog.h"
#include "CFileIconProvider.h"
#include "foundation/CUiPropertyObj.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMouseEvent>

namespace {
// Width of the name column on the design screen.
constexpr int kNameColumnWidth = 200;

// The toolkit's model writes sizes and dates in the system's language; the list writes them in
// the language the application shows.
class FileListModel : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QFileSystemModel::data(index, role);
        if (index.column() == 1 && !isDir(index))
            return CFileListView::sizeText(size(index));
        if (index.column() == 3)
            return CFileListView::localeShown().toString(lastModified(index), QLocale::ShortFormat);
        return QFileSystemModel::data(index, role);
    }
};
}  // namespace

QLocale CFileListView::localeShown()
{
    if (CUiPropertyObj::getCurrentLanguage() == QStringLiteral("tr_chs"))
        return QLocale(QLocale::Chinese, QLocale::China);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString CFileListView::sizeText(qint64 bytes)
{
    const QLocale locale = localeShown();
    if (bytes < 1024)
        return tr("%1 bytes").arg(locale.toString(bytes));
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

CFileListView::CFileListView(QWidget* parent) : QTreeView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setItemsExpandable(false);
    header()->setStretchLastSection(true);

    // Files that match no name filter are hidden, not greyed. The model stays read-only, so the
    // edit trigger never renames in place: renaming goes through the dialog.
    m_model = new FileListModel(this);
    m_model->setNameFilterDisables(false);
    m_iconProvider = new CFileIconProvider;
    m_model->setIconProvider(m_iconProvider);
    setModel(m_model);
    // The header has its sections only once the model is set.
    setColumnWidth(0, CUiPropertyObj::scaledScreenWidth(kNameColumnWidth));
    // Size, type and date take the room their texts need once a folder is listed; the list
    // scrolls sideways when the name column and they do not fit.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        for (int column = 1; column < m_model->columnCount(); ++column)
            resizeColumnToContents(column);
    });
}

CFileListView::~CFileListView()
{
    // The model still points at the provider: it goes first.
    setModel(nullptr);
    delete m_model;
    delete m_iconProvider;
}

void CFileListView::setFileDialogPrivate(CFileDialog* dialog)
{
    m_dialog = dialog;
}

QSize CFileListView::sizeHint() const
{
    return QAbstractScrollArea::sizeHint();
}

void CFileListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dialog != nullptr && event->button() == Qt::RightButton)
        m_dialog->createMenuActions(mapTo(m_dialog, event->pos()));
    QTreeView::mouseReleaseEvent(event);
}

void CFileListView::keyPressEvent(QKeyEvent* event)
{
    if (m_dialog != nullptr)
        m_dialog->itemViewKeyboardEvent(event);
    QTreeView::keyPressEvent(event);
}
