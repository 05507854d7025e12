// The file manager's clipboard and its paste job: folders with all their contents are copied or
// moved into the current folder, name collisions are resolved with "(n)" names or the operator's
// answer, and failures are asked about. The copy functions run on the job's worker thread and
// ask through message boxes, which the GUI thread shows while the worker waits.
#include "CFileDialog.h"

#include "CMessageBox.h"
#include "WaitingDialog.h"
#include "Worker.h"

#include <QFile>

namespace {

// The message box takes no parent, so the job, which runs off the GUI thread, passes none.
int ask(const QString& text, const QString& name, const QString& title, int mask)
{
    return CMessageBox::showMes(nullptr, QString("%1\n%2").arg(text, name), title, mask);
}

// The first "<stem>(n)<tail>" that does not exist in `folder`.
QString freeName(const QDir& folder, const QString& stem, const QString& tail)
{
    for (int n = 1;; ++n) {
        const QString name = QString("%1(%2)%3").arg(stem).arg(n).arg(tail);
        if (!folder.exists(name))
            return name;
    }
}

// True when `path` is `folder` or lies inside it, compared by whole path components.
bool isSameOrInside(const QString& path, const QString& folder)
{
    const QString inner = QDir::cleanPath(QDir(path).absolutePath());
    const QString outer = QDir::cleanPath(QDir(folder).absolutePath());
    return inner == outer || inner.startsWith(outer.endsWith('/') ? outer : outer + '/');
}

}  // namespace

void CFileDialog::copy()
{
    s_clipboard = selectedFileInfos();
    s_clipboardMode = 1;
}

void CFileDialog::cut()
{
    s_clipboard = selectedFileInfos();
    s_clipboardMode = 2;
}

bool CFileDialog::hasPaste() const
{
    return !s_clipboard.isEmpty();
}

void CFileDialog::paste()
{
    if (s_clipboard.isEmpty() || !QFileInfo(m_currentDir).isDir())
        return;
    // The job gets copies: the dialog's members stay untouched while it runs. Its result is not
    // needed, the questions have told the operator what happened, and the file list follows the
    // folder by itself. The clipboard stays as it is, also after a cut.
    Worker<bool, QList<QFileInfo>, QString, bool> job(&CFileDialog::copyFileInfos, s_clipboard,
                                                      m_currentDir, s_clipboardMode == 2);
    WaitingDialog::show(&job, tr("Please wait for the copy file to complete"), tr("Copy file"),
                        this);
}

bool CFileDialog::copyFileInfos(QList<QFileInfo> entries, QString destination, bool move)
{
    for (QFileInfo& entry : entries) {
        entry.refresh();
        if (!entry.exists())
            continue;
        if (!copyFileInfo(entry, destination, move))
            return false;
    }
    return true;
}

bool CFileDialog::copyFileInfo(QFileInfo entry, QString destination, bool move)
{
    if (entry.isDir())
        return copyDirectory(entry, destination, move);
    if (entry.isFile())
        return copyFile(entry, destination, move);
    return false;
}

bool CFileDialog::copyDirectory(QFileInfo folder, QString destination, bool move)
{
    folder.refresh();
    if (!folder.exists() || !folder.isDir())
        return false;
    // The whole name: "v1.2" stays "v1.2".
    QString name = folder.fileName();
    const QDir target(destination);
    if (QDir(folder.absolutePath()) == target) {
        name = freeName(target, name, QString());
    } else if (isSameOrInside(destination, folder.absoluteFilePath())) {
        CMessageBox::showMes(nullptr, tr("Cannot copy parent folder to child folder"),
                             CMessageBox::MSG_STRING_ASK(), CMessageBox::Ok);
        return false;
    }

    const QString copied = target.filePath(name);
    if (!QFileInfo(copied).isDir() && !QDir().mkpath(copied)) {
        ask(tr("Failed to create folder"), QDir(copied).dirName(), CMessageBox::MSG_STRING_ASK(),
            CMessageBox::Ok);
        return false;
    }
    // An existing folder is kept: the contents merge into it.
    const QFileInfoList entries = QDir(folder.absoluteFilePath())
                                      .entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                     QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (!copyDirectory(entry, copied, move)) {
                ask(tr("Failed to copy folder"), entry.fileName(), CMessageBox::MSG_STRING_TIP(),
                    CMessageBox::Ok);
                return false;
            }
        } else if (!copyFile(entry, copied, move)) {
            ask(tr("Failed to copy file"), entry.fileName(), CMessageBox::MSG_STRING_TIP(),
                CMessageBox::Ok);
            return false;
        }
    }
    // A cut folder goes away once all it held has moved; anything left in it (hidden files, a
    // file pasted onto itself) keeps it in place.
    if (move)
        QDir().rmdir(folder.absoluteFilePath());
    return true;
}

bool CFileDialog::copyFile(QFileInfo file, QString destination, bool move)
{
    file.refresh();
    if (!file.exists() || !file.isFile())
        return false;
    const QDir target(destination);
    if (!target.exists() && !QDir().mkdir(destination)) {
        ask(tr("Failed to create folder"), target.dirName(), CMessageBox::MSG_STRING_ASK(),
            CMessageBox::Ok);
        return false;
    }

    QString copied = target.filePath(file.fileName());
    if (QFileInfo::exists(copied)) {
        const int answer = ask(tr("The file already exists, do you want to overwrite it?"),
                               file.fileName(), CMessageBox::MSG_STRING_ASK(),
                               CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
        if (answer == CMessageBox::No) {
            const QString suffix = file.completeSuffix();
            copied = target.filePath(
                freeName(target, file.baseName(), suffix.isEmpty() ? QString() : "." + suffix));
        } else if (answer == CMessageBox::Yes) {
            if (QFileInfo(copied).absoluteFilePath() == file.absoluteFilePath())
                return true;
            if (!QFile::remove(copied)) {
                ask(tr("Failed to delete the original file during overwrite"), file.fileName(),
                    CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
                return false;
            }
        } else {
            // Cancel, or the box closed without an answer: nothing is replaced.
            return false;
        }
    }

    if (!QFile::copy(file.absoluteFilePath(), copied)) {
        return ask(tr("Copy file failed,continue?"), file.fileName(),
                   CMessageBox::MSG_STRING_ASK(), CMessageBox::Yes | CMessageBox::No)
               == CMessageBox::Yes;
    }
    if (move && !QFile::remove(file.absoluteFilePath())) {
        return ask(tr("Failed to delete the original file,continue?"), file.fileName(),
                   CMessageBox::MSG_STRING_TIP(), CMessageBox::Yes | CMessageBox::No)
               == CMessageBox::Yes;
    }
    return true;
}
