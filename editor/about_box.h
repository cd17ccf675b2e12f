#pragma once
// The version box: the program icon, its name and version, closed with OK.
#include <QDialog>

namespace pendra {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace pendra
