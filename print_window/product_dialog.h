#pragma once
// The dialog of the print layout window's product command: the label sheet products that
// fit the label's kind, searchable by brand and part, with the chosen product's paper,
// label size and count, a drawing of its sheet, how far the label differs from its labels
// and the largest rounding of the whole millimetres the layout holds.
#include "printing/product_catalogue.h"
#include "printing/product_layout.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace pendra {

class LabelDocument;
class TProductSheetView;

class TProductDlg : public QDialog {
    Q_OBJECT
public:
    // `catalogue` and `label` outlive the dialog.
    TProductDlg(const ProductCatalogue& catalogue, const LabelDocument& label, QWidget* parent = nullptr);

    // The chosen product; null while none is.
    const LabelProduct* Product() const;

    QLineEdit* SearchBox;
    QTreeWidget* ProductList;
    TProductSheetView* SheetView;
    QLabel* PaperText;
    QLabel* LabelText;
    QLabel* CountText;
    QLabel* FitText;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void Filter(const QString& text);
    void ShowProduct();

    const LabelDocument& label_;
    std::vector<const LabelProduct*> products_;  // one per row, in row order
};

}  // namespace pendra
