/*
 * Holds the shared part of folder-backed list controls: single selection, window colours and a
 * starting size. setPath checks a folder with stat and access on the bytes of its name, keeps an
 * error text when it fails, and on success stores a cleaned absolute path. For a new path it then
 * calls readFolder and pathChanged, in that order. For the path already held it calls
 * samePathGiven.
 */
#include "platform/FolderList.h"
#include "runtime/Strings.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FolderList::FolderList(Container& parent, const QString& name, QAbstractItemView* view,
                       Access access)
    : Control(parent, name, view), access_(access) {
    setClickFromMouse(false); // Click comes from the selection
    initColors(SysWindowBackground, SysWindowText);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    move(0, 0, 2415, 2175);
}

QString FolderList::usable(const QString& folder) {
    const QFileInfo info(folder);
    // Enter needs read and search (execute) permission on the folder; Read needs only read.
    const bool enter = access_ == Access::Enter;
    const QByteArray bytes = runtime::BytesOfName(folder); // whatever bytes it was listed with
    struct stat st {};
    // An empty name fails before any system call. A missing path, a path that is not a directory,
    // and a permission failure all fail in the same way.
    if (folder.isEmpty() || ::stat(bytes.constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        ::access(bytes.constData(), enter ? R_OK | X_OK : R_OK) != 0) {
        error_ = folder.isEmpty() ? QStringLiteral("No folder given")
                                  : (enter ? QStringLiteral("Cannot open the folder ")
                                           : QStringLiteral("Cannot read the folder ")) +
                                        folder;
        // The empty result is the failure signal; error_ keeps the reason.
        return {};
    }
    error_.clear();
    // For example "/tmp/x/../y/" becomes "/tmp/y".
    return QDir::cleanPath(info.absoluteFilePath());
}

bool FolderList::setPath(const QString& folder) {
    const QString clean = usable(folder);
    if (clean.isEmpty()) return false;
    // Cleaned forms are compared, so "/tmp/y/" and "/tmp/y" count as the same folder.
    if (clean == path_) {
        samePathGiven();
        return true;
    }
    path_ = clean;
    // The list is filled before pathChanged, so its handlers already see the new contents.
    readFolder();
    pathChanged();
    return true;
}

} // namespace platform
