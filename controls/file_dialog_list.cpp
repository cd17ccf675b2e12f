/*
 * Rewrites the display text of the size, type and date columns; names, other roles and any source
 * that is not a QFileSystemModel go straight to the identity proxy.
 */
#include "controls/file_dialog_list.h"

#include <QFileSystemModel>
#include <QLocale>

namespace pendra {

namespace {
// The columns of QFileSystemModel.
enum Column { Name, Size, Type, Modified };
}  // namespace

QVariant FileDialogList::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    const QLocale locale;
    switch (index.column()) {
    case Size:
        return info.isDir() ? QString() : locale.formattedDataSize(info.size());
    case Type:
        // A drive's root is also a directory, so this test must come before isDir or drives would
        // be labelled as folders.
        if (info.isRoot())
            return QStringLiteral("ドライブ");
        if (info.isDir())
            return QStringLiteral("フォルダー");
        // A plain file keeps the source model's own type text.
        break;
    case Modified:
        return locale.toString(files->lastModified(source), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace pendra
