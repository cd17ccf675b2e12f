#pragma once
// The file list of Qt's own file dialog in Japanese: Qt formats its sizes and dates in the
// system's locale (English on most machines here) and its Japanese catalogue lacks the
// folder type, so the list shows them in the application's locale instead.
#include <QIdentityProxyModel>

namespace pendra {

class FileDialogList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace pendra
