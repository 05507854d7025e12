// The application's own file manager and chooser: storage places on the left, the current
// folder's files on the right, a name field and type filter below in the open and save modes,
// and a context menu to open, create, rename, copy, cut, remove and paste. Every dialog starts
// where the previous one was left.
#pragma once

#include "CDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QHBoxLayout;
class QItemSelection;
class QKeyEvent;
class QListWidgetItem;
class QMouseEvent;

namespace Ui {
class CFileDialog;
}

// Splits one filter string at ";;" or, when it has none, at line breaks; empty parts are kept.
QStringList qt_make_filter_list(const QString& filter);

class CFileDialog : public CDialog {
    Q_OBJECT
public:
    enum Mode { Open = 0, Save = 1, Manage = 2 };

    // Context-menu entries; each bit of the options enables one.
    enum Option {
        OptOpen = 0x01,
        OptNewFolder = 0x02,
        OptRename = 0x04,
        OptCopy = 0x08,
        OptCut = 0x10,
        OptRemove = 0x20,
        OptPaste = 0x40,
    };

    // One storage place of the list on the left.
    struct DevicePropertTag {
        QString path;  // cleaned whenever a list of places is handed over
        QString name;
    };

    // What a caller hands to a static entry point.
    struct PropertyTag {
        QString caption;                     // empty: the mode's title
        int options = 0xfff;                 // menu bits; 0 = no context menu
        QVector<DevicePropertTag> devices;   // empty: the standard places and mounted volumes
        QStringList nameFilters;             // "Description (*.a *.b)", several per string allowed
        QString path;                        // folder to start in, or a file to name
    };

    explicit CFileDialog(QWidget* parent = nullptr);
    CFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                const QString& filter);
    ~CFileDialog() override;

    // Each runs a dialog of its mode; the first chosen file when accepted, else empty.
    static QString getOpenFileName(PropertyTag property, QWidget* parent = nullptr);
    static QString getSaveFileName(PropertyTag property, QWidget* parent = nullptr);
    static void exeManage(PropertyTag property, QWidget* parent = nullptr);
    // Note the order: filter, folder, caption.
    static QString getOpenFileName(QString filter, QString directory, QString caption,
                                   QWidget* parent = nullptr);
    static QString getSaveFileName(QString filter, QString directory, QString caption,
                                   QWidget* parent = nullptr);
    static PropertyTag defaultMangeProperty();
    // The SDK's user, system, log, font and plug-in folders, then the mounted volumes but the
    // file-system root.
    static QVector<DevicePropertTag> defaultDeviceList(bool withVolumes);
    // Native separators, then cleaned; an empty path stays empty.
    static QString cleanPathString(QString path);

    // initializeUi(), then the modal run.
    int exec() override;

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    void setOptions(int options) { m_options = options; }
    void setOption(int bits, bool on);
    int options() const { return m_options; }
    void setFilter(QDir::Filters filter);
    QDir::Filters filter() const { return m_filter; }
    void setCaption(const QString& caption);
    void setDeviceList(QVector<DevicePropertTag> devices);
    void appendDeviceList(QVector<DevicePropertTag> devices);
    const QVector<DevicePropertTag>& deviceList() const { return m_devices; }
    void setNameFilters(const QStringList& filters);
    QStringList nameFilters() const { return m_nameFilters; }
    void setCurrentNameFilter(QString filter);
    QString currentNameFilter() const { return m_currentNameFilter; }
    // The folder shown; a folder outside the root becomes the new root.
    void setCurrentDirectoryPath(QString path);
    QString currentDirectoryPath() const { return m_currentDir; }
    // The root above which the operator cannot go; ignored when it does not exist.
    void setCurrentDriverPath(QString path);
    QString rootPath() const { return m_rootPath; }
    void setDialogProperty(const PropertyTag& property);
    // Brings the widgets in line with the settings; exec() and the static entries call it.
    void initializeUi();
    // The dialog owns the widget; a previous one is deleted.
    void setCustomWidget(QWidget* widget);
    QWidget* customWiget() const { return m_customWidget; }
    // Low-level: only the model's root, only the view, only the model's filter.
    void setFileSystemRootPath(const QString& path);
    void setFileSystemCurrentDirectory(const QString& path);
    void setFileSystemNameFilter(const QString& filter);

    QString selectedFile() const;
    QStringList selectedFiles() const { return m_selectedFiles; }
    // The last selected row's file; empty when nothing is selected.
    QFileInfo selectedFileInfo() const;
    // Last selected row first.
    QList<QFileInfo> selectedFileInfos() const;
    // Suffixes of the current filter ("(*.dxf *.plt)" gives dxf, plt); defaultSuffix() is the
    // suffix when there is exactly one.
    QStringList currentSupportedSuffix() const;
    QString defaultSuffix() const;
    // The cleaned path with the default suffix when it has no dot at all; a relative path is
    // taken inside the root.
    QString addDefaultSuffixToFile(const QString& path) const;
    // The first place whose path begins with `path`; empty when none.
    QString rootDriver(const QString& path) const;
    // -1 not below root, 0 equal, 1 below (plain string prefix).
    static int isRoot(const QString& root, const QString& path);
    // The same against the places.
    int isRoot(const QString& path) const;

    void opendir(const QModelIndex* index = nullptr);
    void mkdir();
    void rename();
    void rm();
    void createMenuActions(QPoint pos);
    bool itemViewKeyboardEvent(QKeyEvent* event);
    bool itemViewMouseEvent(QMouseEvent* event);

    // The clipboard is shared by every dialog of the process and kept after a paste.
    void copy();
    void cut();
    // Copies or moves the clipboard into the current folder on a worker thread, under a waiting
    // dialog; questions and failures are asked in message boxes.
    void paste();
    bool hasPaste() const;

    // The paste job's steps; each gives false when the paste must stop.
    static bool copyFileInfos(QList<QFileInfo> entries, QString destination, bool move);
    static bool copyFileInfo(QFileInfo entry, QString destination, bool move);
    static bool copyDirectory(QFileInfo folder, QString destination, bool move);
    static bool copyFile(QFileInfo file, QString destination, bool move);

signals:
    // The first selected row's full path, when a selection writes names into the name field.
    void currentChanged(const QString& path);

public slots:
    void slot_deviceList_clicked(QListWidgetItem* item);
    void slot_enter_directory(const QModelIndex& index);
    void slot_currentChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void slot_combo_fileType_valueChanged(QVariant value);
    void on_btn_dirUp_clicked();
    void on_btn_yes_clicked();
    void on_btn_no_clicked();
    // Kept for the disk service; does nothing.
    void slot_disk_changed(int, QString);

private:
    void initializeDeviceList();
    void initializeFilterList();
    // The shown dialog for a static entry point.
    static QString runForFile(Mode mode, const PropertyTag& property, QWidget* parent);
    // All options, the standard places, one filter.
    static PropertyTag plainProperty(const QString& filter, const QString& directory,
                                     const QString& caption);

    std::unique_ptr<Ui::CFileDialog> ui;
    QVector<DevicePropertTag> m_devices;
    QStringList m_nameFilters;
    QDir::Filters m_filter = QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot;
    QStringList m_selectedFiles;
    QString m_rootPath;
    QString m_currentDir;
    QString m_currentNameFilter;
    int m_options = 0xfff;
    Mode m_mode = Manage;
    QHBoxLayout* m_customLayout = nullptr;
    QWidget* m_customWidget = nullptr;

    // Shared by every dialog of the process, so the next one opens where this one was left.
    static QString s_rememberedDir;
    static QString s_rememberedRoot;
    static QList<QFileInfo> s_clipboard;
    static int s_clipboardMode;  // 0 none, 1 copy, 2 cut
};
