// File manager dialog: places, folder navigation inside a root, name filters, the name field and
// the file operations of its context menu.
#include "CFileDialog.h"

#include "CFileListView.h"
#include "CInputDialog.h"
#include "CMessageBox.h"
#include "foundation/themeResources.h"
#include "ui_CFileDialog.h"

#include "qovlink/qovDirMgr.h"

#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QMenu>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStorageInfo>

// The constructor reads the remembered folder and root. setCurrentDirectoryPath() and
// setCurrentDriverPath() write them on each successful move, so a dialog that is cancelled still
// decides where the next one opens.
QString CFileDialog::s_rememberedDir;
QString CFileDialog::s_rememberedRoot;
QList<QFileInfo> CFileDialog::s_clipboard;
int CFileDialog::s_clipboardMode = 0;

namespace {

// The text between the first pair of parentheses of a filter: "Drawings (*.dxf *.plt)".
const QRegularExpression& patternGroup()
{
    // The lazy ".*?" ends the match at the first closing parenthesis, so "A (*.a) (*.b)" yields
    // "*.a". The object is built on the first call and reused after that.
    static const QRegularExpression expression(QStringLiteral("\\((.*?)\\)"));
    return expression;
}

// The pattern that stands for every file, dotted or not.
const QString kAnyFilePattern = QStringLiteral("*.*");
const QString kDefaultFilter = QStringLiteral("(*.*)");

// Folders from the SDK go through the same cleaning as paths from callers, because places are
// later compared with paths as plain strings.
QString dirText(const utils::path& folder)
{
    return CFileDialog::cleanPathString(QString::fromStdString(folder.getPathA()));
}

// The context-menu entries in menu order.
struct MenuEntry {
    // One bit of Option: it is tested against m_options, then stored on the action to tell which
    // entry was chosen.
    int bit;
    const char* text;
};
// An entry added here also needs a case in the second switch of createMenuActions(), or choosing
// it does nothing. It needs one in the first switch as well if it depends on the selection, as
// entries without one stay enabled.
const MenuEntry kMenuEntries[] = {
    {CFileDialog::OptOpen, QT_TRANSLATE_NOOP("CFileDialog", "Open")},
    {CFileDialog::OptNewFolder, QT_TRANSLATE_NOOP("CFileDialog", "New folder")},
    {CFileDialog::OptRename, QT_TRANSLATE_NOOP("CFileDialog", "Rename")},
    {CFileDialog::OptCopy, QT_TRANSLATE_NOOP("CFileDialog", "Copy")},
    {CFileDialog::OptCut, QT_TRANSLATE_NOOP("CFileDialog", "Cut")},
    {CFileDialog::OptRemove, QT_TRANSLATE_NOOP("CFileDialog", "Remove")},
    {CFileDialog::OptPaste, QT_TRANSLATE_NOOP("CFileDialog", "Paste")},
};

// A name typed for a file must stay a name: no separator, nothing that climbs out of the folder.
bool isPlainFileName(const QString& name)
{
    // "part.dxf" passes; "", "..", "sub/part.dxf" and "sub\part.dxf" do not. The backslash is
    // refused on every platform, even where it is legal in a file name.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/')
           && !name.contains('\\');
}

}  // namespace

QStringList qt_make_filter_list(const QString& filter)
{
    // split() would turn an empty string into a list with one empty entry; callers get an empty
    // list instead, which later leads to the default filter.
    if (filter.isEmpty())
        return QStringList();
    QString separator = QStringLiteral(";;");
    // Line breaks count only when there is no ";;" at all: "A (*.a)\nB (*.b)" gives two filters,
    // while in "A (*.a);;B\n(*.b)" the line break stays inside the second one.
    if (!filter.contains(separator) && filter.contains('\n'))
        separator = QStringLiteral("\n");
    return filter.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

CFileDialog::CFileDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString())
    , ui(std::make_unique<Ui::CFileDialog>())
{
    // This must come before any use of a widget. It also connects the on_..._clicked slots to
    // their buttons by object name, so renaming a button or its slot on one side only breaks the
    // link without a compile error.
    ui->setupUi(this);
    setupStyleSheet();
    m_rootPath = s_rememberedRoot;
    m_currentDir = s_rememberedDir;

    ui->list_file->setFileDialogPrivate(this);
    ui->widget_custom->hide();
    m_customLayout = new QHBoxLayout(ui->widget_custom);
    m_customLayout->setContentsMargins(0, 0, 0, 0);
    ui->btn_dirUp->setIcon(QIcon(ternvale::Theme_ImageFilePath("dir_up.png")));

    setCaption(QString());
    // An empty list stands for the standard places and volumes, so the dialog has places even if
    // no caller sets them.
    setDeviceList({});
    m_options = 0xfff;
    ui->list_file->fileSystemModel()->setFilter(m_filter);
    ui->list_dev->setCurrentRow(-1);

    connect(ui->list_dev, &QListWidget::itemClicked, this, &CFileDialog::slot_deviceList_clicked);
    connect(ui->list_file, &QAbstractItemView::activated, this, &CFileDialog::slot_enter_directory);
    // The connection is made to the selection model the view has now. Giving the view another
    // model later would create a new selection model, and this slot would no longer be called.
    connect(ui->list_file->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFileDialog::slot_currentChanged);
    connect(ui->combo_fileType, &CComboBox::currentValue_changed, this,
            &CFileDialog::slot_combo_fileType_valueChanged);
}

CFileDialog::CFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                         const QString& filter)
    : CFileDialog(parent)
{
    // These calls only store settings or touch single widgets. The place list and the filter box
    // are filled by initializeUi(), which exec() runs.
    setCaption(caption);
    setCurrentDirectoryPath(directory);
    setNameFilters({filter});
}

CFileDialog::~CFileDialog() = default;

// The mode is set before the properties because an empty caption is replaced by the title of the
// current mode. The widgets are filled last, once all settings are known.
QString CFileDialog::runForFile(Mode mode, const PropertyTag& property, QWidget* parent)
{
    CFileDialog dialog(parent);
    dialog.setMode(mode);
    dialog.setDialogProperty(property);
    dialog.initializeUi();
    // The qualified call bypasses this class's exec(), which would run initializeUi() a second
    // time.
    if (dialog.CDialog::exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFile();
}

QString CFileDialog::getOpenFileName(PropertyTag property, QWidget* parent)
{
    return runForFile(Open, property, parent);
}

QString CFileDialog::getSaveFileName(PropertyTag property, QWidget* parent)
{
    return runForFile(Save, property, parent);
}

void CFileDialog::exeManage(PropertyTag property, QWidget* parent)
{
    // The chosen file is dropped: managing works through the context menu and the keys, and has no
    // result for the caller.
    runForFile(Manage, property, parent);
}

CFileDialog::PropertyTag CFileDialog::plainProperty(const QString& filter,
                                                   const QString& directory,
                                                   const QString& caption)
{
    PropertyTag property;
    property.caption = caption;
    property.nameFilters = QStringList{filter};
    property.path = directory;
    return property;
}

QString CFileDialog::getOpenFileName(QString filter, QString directory, QString caption,
                                     QWidget* parent)
{
    return getOpenFileName(plainProperty(filter, directory, caption), parent);
}

QString CFileDialog::getSaveFileName(QString filter, QString directory, QString caption,
                                     QWidget* parent)
{
    return getSaveFileName(plainProperty(filter, directory, caption), parent);
}

CFileDialog::PropertyTag CFileDialog::defaultMangeProperty()
{
    return PropertyTag();
}

QVector<CFileDialog::DevicePropertTag> CFileDialog::defaultDeviceList(bool withVolumes)
{
    QVector<DevicePropertTag> places{
        {dirText(QovDirMgr::userPath()), tr("User data")},
        {dirText(QovDirMgr::systemPath()), tr("System")},
        {dirText(QovDirMgr::logPath()), tr("Log")},
        {dirText(QovDirMgr::fontPath()), tr("Font")},
        {dirText(QovDirMgr::pluginPath()), tr("Plugin")},
    };
    if (!withVolumes)
        return places;
    // The file-system root is left out of the volumes; the other mounted ones follow the fixed
    // places.
    const QStorageInfo root = QStorageInfo::root();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume == root)
            continue;
        const QString path = cleanPathString(volume.rootPath());
        const QString name = QDir(path).dirName();
        // The last part of the mount point serves as the label, so "/media/usb1" shows as "usb1".
        // A path without such a part is shown whole.
        places.append({path, name.isEmpty() ? path : name});
    }
    return places;
}

QString CFileDialog::cleanPathString(QString path)
{
    if (path.isEmpty())
        return path;
    // Cleaning drops doubled and trailing slashes and resolves "..", so "/data//logs/" becomes
    // "/data/logs". QDir::cleanPath() also turns Windows backslashes into "/", so the result has
    // forward slashes. The prefix and equality tests on paths in this class depend on this single
    // form.
    return QDir::cleanPath(QDir::toNativeSeparators(path));
}

int CFileDialog::exec()
{
    initializeUi();
    return CDialog::exec();
}

void CFileDialog::setOption(int bits, bool on)
{
    // Several bits can be switched in one call, and the others keep their state: switching 0x20
    // off in 0xfff leaves 0xfdf.
    m_options = on ? (m_options | bits) : (m_options & ~bits);
}

void CFileDialog::setFilter(QDir::Filters filter)
{
    // The filter is kept here as well as in the model, because slot_currentChanged() looks at it
    // to decide whether folders count as names.
    m_filter = filter;
    ui->list_file->fileSystemModel()->setFilter(filter);
}

void CFileDialog::setCaption(const QString& caption)
{
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
        return;
    }
    // The default title depends on the mode at the time of this call, and a later setMode() does
    // not change it.
    switch (m_mode) {
    case Open:
        setWindowTitle(tr("Open file"));
        break;
    case Save:
        setWindowTitle(tr("Save file"));
        break;
    case Manage:
        setWindowTitle(tr("File manage"));
        break;
    default:
        setWindowTitle(tr("File dialog"));
        break;
    }
}

void CFileDialog::setDeviceList(QVector<DevicePropertTag> devices)
{
    // The vector is a copy, so cleaning the paths leaves the caller's list untouched.
    for (DevicePropertTag& place : devices)
        place.path = cleanPathString(place.path);
    m_devices = devices.isEmpty() ? defaultDeviceList(true) : devices;
}

void CFileDialog::appendDeviceList(QVector<DevicePropertTag> devices)
{
    // This changes only m_devices. The list on the left shows the added places after the next
    // initializeUi().
    for (DevicePropertTag& place : devices) {
        place.path = cleanPathString(place.path);
        m_devices.append(place);
    }
}

void CFileDialog::setNameFilters(const QStringList& filters)
{
    // One string may hold several filters: {"A (*.a);;B (*.b)", "C (*.c)"} becomes three entries.
    // simplified() trims each and reduces runs of white space to one blank, which also tidies the
    // pattern group.
    QStringList pieces;
    for (const QString& filter : filters) {
        for (const QString& piece : qt_make_filter_list(filter))
            pieces << piece.simplified();
    }
    m_nameFilters = pieces;
}

void CFileDialog::setCurrentNameFilter(QString filter)
{
    // An empty argument means to keep what the box shows. initializeUi() relies on this when no
    // filter has been chosen yet.
    if (filter.isEmpty()) {
        const QVariant current = ui->combo_fileType->getCurrentValue();
        if (current.isValid())
            filter = current.toString();
    }
    m_currentNameFilter = filter;
    ui->combo_fileType->setCurrentValue(filter);
    setFileSystemNameFilter(filter);
}

void CFileDialog::setFileSystemNameFilter(const QString& filter)
{
    QStringList patterns;
    const QRegularExpressionMatch match = patternGroup().match(filter);
    // "Drawings (*.dxf *.plt)" gives the patterns "*.dxf" and "*.plt". A filter without
    // parentheses, or with "(*)", gives no pattern, and an empty list makes the model accept all
    // files.
    if (match.hasMatch()) {
        const QStringList parts =
            match.captured(1).trimmed().split(' ', Qt::KeepEmptyParts);
        // Repeated blanks between patterns produce empty parts, which are skipped along with
        // anything that does not start with "*.".
        for (const QString& part : parts) {
            if (part.isEmpty() || part == "*" || !part.startsWith("*."))
                continue;
            patterns << part;
        }
    }
    // "*.*" means every file: as a wildcard it would hide the files without a dot.
    if (patterns.contains(kAnyFilePattern))
        patterns.clear();
    ui->list_file->fileSystemModel()->setNameFilters(patterns);
}

void CFileDialog::setCurrentDriverPath(QString path)
{
    path = cleanPathString(path);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The root must be set before setCurrentDirectoryPath() runs. That method calls back here for
    // a folder outside the root; with the new root in place the folder passes its prefix test, so
    // the two methods do not call each other endlessly.
    m_rootPath = path;
    s_rememberedRoot = path;
    setFileSystemRootPath(path);
    setCurrentDirectoryPath(path);
    const QSignalBlocker blocker(ui->list_dev);
    // The index in m_devices is also the row in the list. If the root is not one of the places,
    // row stays -1 and no place is highlighted; if two places share the path, the later one is.
    int row = -1;
    for (int i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].path == path)
            row = i;
    }
    ui->list_dev->setCurrentRow(row);
}

void CFileDialog::setCurrentDirectoryPath(QString path)
{
    path = cleanPathString(path);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    // With no root set yet, m_rootPath is empty and every path passes this test. Otherwise a
    // folder whose path does not begin with the root is made the new root, and the call back from
    // there does the rest of the work.
    if (!path.startsWith(m_rootPath, Qt::CaseSensitive)) {
        setCurrentDriverPath(path);
        return;
    }
    s_rememberedDir = path;
    m_currentDir = path;
    setFileSystemCurrentDirectory(path);
    // At the root the button is disabled. This is what stops the way up, since the parent folder
    // would otherwise be taken as a new root here.
    ui->btn_dirUp->setEnabled(path != m_rootPath);
}

void CFileDialog::setFileSystemRootPath(const QString& path)
{
    ui->list_file->fileSystemModel()->setRootPath(path);
}

void CFileDialog::setFileSystemCurrentDirectory(const QString& path)
{
    // Rows selected in the old folder must not stay selected in the new one. Clearing them runs
    // slot_currentChanged() with no names, which leaves the text in the name field alone.
    ui->list_file->clearSelection();
    ui->list_file->setRootIndex(ui->list_file->fileSystemModel()->index(path));
    ui->label_pathValue->setText(path);
}

void CFileDialog::setDialogProperty(const PropertyTag& property)
{
    // The places come first because rootDriver() below searches them.
    setDeviceList(property.devices);
    setNameFilters(property.nameFilters);
    setCaption(property.caption);
    m_options = property.options;
    // Without a usable path, the folder and root remembered from the previous dialog stay in
    // force.
    if (property.path.isEmpty())
        return;
    const QFileInfo given(property.path);
    if (!given.exists())
        return;
    // A file names the name field and opens its folder: a file is no folder to show or root.
    QString folder = cleanPathString(property.path);
    if (given.isFile()) {
        ui->edit_fileName->setText(given.fileName());
        folder = cleanPathString(given.absolutePath());
    }
    // The members are set directly, without moving the view; initializeUi() reads them and does
    // the actual navigation.
    m_currentDir = folder;
    const QString driver = rootDriver(folder);
    m_rootPath = driver.isEmpty() ? folder : driver;
}

void CFileDialog::initializeUi()
{
    ui->widget_fileType->setVisible(m_mode != Manage);
    // The lists must be filled before the navigation below: setCurrentDriverPath() highlights a
    // row of the place list, and setCurrentNameFilter() may have to read the filter box.
    initializeDeviceList();
    initializeFilterList();
    setCurrentNameFilter(m_currentNameFilter);
    // The folder is copied because setCurrentDriverPath() overwrites m_currentDir with the root.
    // Without the copy each dialog would open at its root instead of the wanted folder.
    const QString noted = m_currentDir;
    if (!m_rootPath.isEmpty() && QFileInfo::exists(m_rootPath))
        setCurrentDriverPath(m_rootPath);
    else if (!m_devices.isEmpty())
        setCurrentDriverPath(m_devices.first().path);
    // The root is opened first and the noted folder second. If that folder lies outside the root,
    // it becomes the root itself; if it has gone, the dialog stays at the root.
    if (!noted.isEmpty() && QFileInfo::exists(noted))
        setCurrentDirectoryPath(noted);
}

void CFileDialog::initializeDeviceList()
{
    ui->list_dev->clear();
    const QIcon icon(ternvale::Theme_ImageFilePath("file_dev.png"));
    // Rows are added in the order of m_devices, because setCurrentDriverPath() uses an index of
    // that vector as the row to highlight.
    for (const DevicePropertTag& place : m_devices) {
        auto* item = new QListWidgetItem(icon, place.name, ui->list_dev);
        // The tooltip is more than a hint: slot_deviceList_clicked() reads the path back from it,
        // so it must hold the full path and nothing else.
        item->setToolTip(place.path);
    }
}

void CFileDialog::initializeFilterList()
{
    // Filling the box must not apply a filter for each change on the way. With the signals
    // blocked, the filter is applied once, by the setCurrentNameFilter() call that follows in
    // initializeUi().
    const QSignalBlocker blocker(ui->combo_fileType);
    ui->combo_fileType->clear();
    // The box gets at least one entry, and "(*.*)" places no limit on the files.
    if (m_nameFilters.isEmpty()) {
        ui->combo_fileType->insert(kDefaultFilter, kDefaultFilter);
        return;
    }
    for (const QString& filter : m_nameFilters)
        ui->combo_fileType->insert(filter, filter);
}

void CFileDialog::setCustomWidget(QWidget* widget)
{
    if (m_customWidget != nullptr) {
        m_customLayout->removeWidget(m_customWidget);
        delete m_customWidget;
    }
    m_customWidget = widget;
    // The layout sits on widget_custom, so adding the widget makes widget_custom its parent, and
    // it is destroyed with the dialog. Passing null removes the previous widget and hides the
    // area.
    if (widget != nullptr)
        m_customLayout->addWidget(widget);
    ui->widget_custom->setVisible(widget != nullptr);
}

QString CFileDialog::selectedFile() const
{
    // value() gives an empty string when the list is empty, as after a cancel.
    return m_selectedFiles.value(0);
}

QFileInfo CFileDialog::selectedFileInfo() const
{
    // selectedRows(0) gives one index per selected row, where selectedIndexes() would give one for
    // each column.
    const QModelIndexList rows = ui->list_file->selectionModel()->selectedRows(0);
    if (rows.isEmpty())
        return QFileInfo();
    return ui->list_file->fileSystemModel()->fileInfo(rows.last());
}

QList<QFileInfo> CFileDialog::selectedFileInfos() const
{
    QList<QFileInfo> infos;
    const QModelIndexList rows = ui->list_file->selectionModel()->selectedRows(0);
    for (int i = rows.size() - 1; i >= 0; --i) {
        const QModelIndex& row = rows.at(i);
        // The index of the shown folder is skipped, so that an operation on the selection cannot
        // hit the folder itself.
        if (!row.isValid() || row == ui->list_file->rootIndex())
            continue;
        infos << ui->list_file->fileSystemModel()->fileInfo(row);
    }
    return infos;
}

QStringList CFileDialog::currentSupportedSuffix() const
{
    const QVariant current = ui->combo_fileType->getCurrentValue();
    if (!current.isValid())
        return QStringList();
    const QRegularExpressionMatch match = patternGroup().match(current.toString());
    if (!match.hasMatch())
        return QStringList();
    QStringList suffixes;
    for (const QString& part : match.captured(1).trimmed().split("*.", Qt::KeepEmptyParts)) {
        if (!part.isEmpty() && part != "*")
            suffixes << part;
    }
    return suffixes;
}

QString CFileDialog::defaultSuffix() const
{
    const QStringList suffixes = currentSupportedSuffix();
    // With "(*.dxf)" the result is "dxf". "(*.dxf *.plt)" leaves open which one is meant and
    // "(*.*)" names none, so both give an empty string.
    return suffixes.size() == 1 ? suffixes.first() : QString();
}

QString CFileDialog::addDefaultSuffixToFile(const QString& path) const
{
    QString file = cleanPathString(path);
    const bool relative = QDir::isRelativePath(file);
    const QString suffix = defaultSuffix();
    // With "(*.dxf)" a file "plan" becomes "plan.dxf", while "plan.v2" and the path of an existing
    // folder stay as they are.
    if (!suffix.isEmpty() && !QFileInfo(file).isDir() && !file.contains('.'))
        file += '.' + suffix;
    if (!relative)
        return file;
    // A relative path is placed below the root, not below the folder shown, so
    // on_btn_yes_clicked() joins the name to the current folder before it calls this. The check
    // for "/" avoids a doubled slash when the root is "/" itself.
    return m_rootPath + (m_rootPath.endsWith('/') ? QString() : QStringLiteral("/")) + file;
}

QString CFileDialog::rootDriver(const QString& path) const
{
    for (const DevicePropertTag& place : m_devices) {
        if (place.path.startsWith(path, Qt::CaseSensitive))
            return place.path;
    }
    return QString();
}

int CFileDialog::isRoot(const QString& root, const QString& path)
{
    if (!path.startsWith(root, Qt::CaseSensitive))
        return -1;
    return path == root ? 0 : 1;
}

int CFileDialog::isRoot(const QString& path) const
{
    const QString cleaned = cleanPathString(path);
    for (const DevicePropertTag& place : m_devices) {
        const QString placePath = cleanPathString(place.path);
        if (cleaned.startsWith(placePath, Qt::CaseSensitive))
            return cleaned == placePath ? 0 : 1;
    }
    return -1;
}

void CFileDialog::slot_deviceList_clicked(QListWidgetItem* item)
{
    // The tooltip holds the path of the place, put there by initializeDeviceList().
    if (item != nullptr)
        setCurrentDriverPath(item->toolTip());
}

void CFileDialog::slot_enter_directory(const QModelIndex& index)
{
    if (ui->list_file->fileSystemModel()->isDir(index))
        opendir(&index);
}

void CFileDialog::opendir(const QModelIndex* index)
{
    QModelIndex target;
    if (index != nullptr) {
        target = *index;
    } else {
        // Without an index the first selected one is used. It may belong to any column, since the
        // model finds the same file for each column of a row. The menu's Open entry comes in this
        // way.
        const QModelIndexList selected = ui->list_file->selectionModel()->selectedIndexes();
        if (selected.isEmpty())
            return;
        target = selected.first();
    }
    QFileSystemModel* model = ui->list_file->fileSystemModel();
    if (model->isDir(target))
        setCurrentDirectoryPath(model->filePath(target));
}

void CFileDialog::slot_currentChanged(const QItemSelection&, const QItemSelection&)
{
    QFileSystemModel* model = ui->list_file->fileSystemModel();
    const QModelIndexList rows = ui->list_file->selectionModel()->selectedRows(0);
    QStringList names;
    for (const QModelIndex& row : rows) {
        // While files are shown, a selected folder is something to enter and not a name to choose.
        // If the filter shows folders only, their names are taken.
        if ((m_filter & QDir::Files) && model->isDir(row))
            continue;
        names << row.data(Qt::DisplayRole).toString();
    }
    // Quotes keep names with blanks apart: two files appear as "a 1.dxf" "b.dxf", and
    // on_btn_yes_clicked() splits them at the quotes again. A single name stays unquoted.
    if (names.size() >= 2) {
        for (QString& name : names)
            name = '"' + name + '"';
    }
    const QString joined = names.join(' ');
    // A selection without names keeps the text already there, and a field with the focus is not
    // overwritten while the operator types.
    if (joined.isEmpty() || !ui->edit_fileName->isVisible() || ui->edit_fileName->hasFocus())
        return;
    ui->edit_fileName->setText(joined);
    emit currentChanged(QDir(m_currentDir).filePath(rows.first().data(Qt::DisplayRole).toString()));
}

void CFileDialog::slot_combo_fileType_valueChanged(QVariant value)
{
    if (value.isValid())
        setCurrentNameFilter(value.toString());
}

void CFileDialog::on_btn_dirUp_clicked()
{
    QDir folder(m_currentDir);
    folder.cdUp();
    setCurrentDirectoryPath(folder.absolutePath());
}

void CFileDialog::on_btn_yes_clicked()
{
    m_selectedFiles.clear();
    if (!QFileInfo(m_currentDir).isDir()) {
        accept();
        return;
    }
    const QString text = ui->edit_fileName->text();
    QStringList names;
    if (!text.contains('"')) {
        names << text;
    } else {
        const QStringList parts = text.split('"', Qt::KeepEmptyParts);
        // Splitting at the quotes puts the quoted names at the odd positions: "a" "b" gives an
        // empty part, a, a blank, b and an empty part, so parts 1 and 3 are taken.
        for (int i = 1; i < parts.size(); i += 2)
            names << parts.at(i);
    }
    // Choosing a file needs a name: an empty one would choose the folder itself.
    if (m_mode == Open)
        names.removeAll(QString());
    const QDir folder(m_currentDir);
    for (const QString& name : names)
        m_selectedFiles << cleanPathString(addDefaultSuffixToFile(folder.filePath(name)));

    // Only opening demands that the files exist; a name to save under may be new.
    if (m_mode != Open) {
        accept();
        return;
    }
    if (m_selectedFiles.isEmpty())
        return;
    // One missing file rejects the whole choice, and the dialog stays open so that the name can be
    // corrected.
    for (const QString& path : qAsConst(m_selectedFiles)) {
        if (!QFileInfo::exists(path)) {
            const QString missing = path;  // the list it lives in is cleared next
            m_selectedFiles.clear();
            CMessageBox::showMes(this, QString("%1:%2").arg(tr("File is not existed"), missing),
                                 CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
            return;
        }
    }
    accept();
}

void CFileDialog::on_btn_no_clicked()
{
    // The list is emptied so that selectedFile() gives nothing after a cancel.
    m_selectedFiles.clear();
    reject();
}

void CFileDialog::slot_disk_changed(int, QString) {}

// pos is in the dialog's own coordinates; itemViewMouseEvent() converts it from those of the file
// list. Entries whose bit is missing from m_options are left out, and the others are greyed when
// the selection or clipboard does not suit them.
void CFileDialog::createMenuActions(QPoint pos)
{
    if (m_options == 0)
        return;
    const QList<QFileInfo> selected = selectedFileInfos();
    QMenu menu(this);
    for (const MenuEntry& entry : kMenuEntries) {
        if (!(m_options & entry.bit))
            continue;
        QAction* action = menu.addAction(tr(entry.text));
        // The bit travels with the action, so the choice is recognised without comparing
        // translated texts.
        action->setProperty("Act", entry.bit);
        bool enabled = true;
        switch (entry.bit) {
        case OptOpen:
            enabled = selected.size() == 1 && selected.first().isDir();
            break;
        case OptRename:
            enabled = selected.size() == 1;
            break;
        case OptCopy:
        case OptCut:
        case OptRemove:
            enabled = !selected.isEmpty();
            break;
        case OptPaste:
            enabled = hasPaste();
            break;
        default:
            break;
        }
        action->setEnabled(enabled);
    }
    QAction* chosen = menu.exec(mapToGlobal(pos));
    // The menu was closed without a choice.
    if (chosen == nullptr)
        return;
    switch (chosen->property("Act").toInt()) {
    case OptOpen:
        opendir(nullptr);
        break;
    case OptNewFolder:
        mkdir();
        break;
    case OptRename:
        rename();
        break;
    case OptCopy:
        copy();
        break;
    case OptCut:
        cut();
        break;
    case OptRemove:
        rm();
        break;
    case OptPaste:
        paste();
        break;
    default:
        break;
    }
}

// True tells the caller that the key was handled here. The modifiers must match exactly, so
// Ctrl+Shift+C is not taken as a copy.
bool CFileDialog::itemViewKeyboardEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_C:
            copy();
            return true;
        case Qt::Key_V:
            paste();
            return true;
        case Qt::Key_X:
            cut();
            return true;
        default:
            return false;
        }
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Delete) {
        rm();
        return true;
    }
    return false;
}

bool CFileDialog::itemViewMouseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return false;
    createMenuActions(ui->list_file->mapTo(this, event->pos()));
    return true;
}

void CFileDialog::mkdir()
{
    const QDir folder(m_currentDir);
    if (m_currentDir.isEmpty() || !folder.exists())
        return;
    QString name = QStringLiteral("NewFolder");
    // The first free name is taken: if "NewFolder" and "NewFolder(1)" exist, the new folder is
    // "NewFolder(2)". A file with such a name counts as well.
    for (int n = 1; folder.exists(name); ++n)
        name = QStringLiteral("NewFolder(%1)").arg(n);
    folder.mkdir(name);
}

void CFileDialog::rename()
{
    const QFileInfo file = selectedFileInfo();
    if (file.filePath().isEmpty())
        return;
    CInputDialog::InputSet input;
    input.title = tr("Rename");
    input.text = file.fileName();
    QString newName = file.fileName();
    // Any answer but 2, or an unchanged name, leaves the file alone.
    if (CInputDialog::showInput(input, newName, this) != 2 || newName == file.fileName())
        return;
    // The new name stays inside the current folder.
    if (!isPlainFileName(newName))
        return;
    // QFile::rename() does not replace an existing file: if the new name is taken, it fails and
    // both files stay as they were.
    QFile::rename(file.absoluteFilePath(), QDir(m_currentDir).filePath(newName));
}

void CFileDialog::rm()
{
    const QModelIndexList rows = ui->list_file->selectionModel()->selectedRows(0);
    if (rows.isEmpty())
        return;
    if (CMessageBox::showMes(this, tr("Sure to remove selected files?"),
                             CMessageBox::MSG_STRING_ASK(), 1 | 2)
        != 1)
        return;
    // Persistent: removing one row must not move the indexes of the others.
    QList<QPersistentModelIndex> pending;
    for (int i = rows.size() - 1; i >= 0; --i)
        pending << QPersistentModelIndex(rows.at(i));
    QFileSystemModel* model = ui->list_file->fileSystemModel();
    for (const QPersistentModelIndex& row : pending) {
        if (!row.isValid() || row == ui->list_file->rootIndex())
            continue;
        const QString name = model->fileName(row);
        // The model deletes from the disk, a folder together with its contents, and nothing goes
        // to a recycle bin. The name is fetched beforehand because the index is no longer valid
        // after a removal.
        if (model->remove(row))
            continue;
        const int answer = CMessageBox::showMes(
            this, QString("%1:%2").arg(tr("Remove file faild, continue?"), name),
            CMessageBox::MSG_STRING_ASK(), 1 | 2);
        // Stopping here keeps the remaining files; those already removed stay removed.
        if (answer != 1)
            return;
    }
}
