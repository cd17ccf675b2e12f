// The print layout window's product command: a label laid out on every position of a label
// sheet product, on its paper; the product is kept for the outlines of the print.
#include "controls/user_dialogs.h"
#include "platform/error.h"
#include "print_window/print_form.h"
#include "print_window/product_dialog.h"
#include "printing/product_catalogue.h"
#include "printing/product_layout.h"

#include <cstdio>

namespace pendra {

void TPrintForm::mFileProductsClick()
{
    const ProductCatalogue catalogue = ReadProductCatalogue(ProductLibrary);
    // The files and products left out are no matter for this layout, but a user who made
    // them wants to know why they are missing.
    for (const QString& problem : catalogue.Problems)
        std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
    if (catalogue.Products.empty()) {
        dialogs_.notice(this, noProductLibraryMessage());
        return;
    }
    // The selected placement's label, or one read for this command.
    std::unique_ptr<TPendraBox> read;
    const TPendraBox* label = document_.selected();
    if (!label || !label->PntFlg) {
        const QString path = dialogs_.openFileName(this, QStringLiteral("PendraⅡFiles(*.vrx)|*.vrx"), QString());
        if (path.isEmpty())
            return;
        read = document_.newPlacement();
        try {
            read->LoadLabel(path);
        } catch (const PendraError& e) {
            ShowError(e.userMessage());
            return;
        }
        label = read.get();
    }
    TProductDlg dialog(catalogue, label->Label(), this);
    if (dialogs_.exec(dialog) != QDialog::Accepted || !dialog.Product())
        return;
    const LabelProduct& product = *dialog.Product();
    const ProductPaperKind paper = PaperKindOf(product);
    if (!SheetFits(paper.Sheet, PixelsPerInch)) {
        ShowError(unusablePaperMessage(product));
        return;
    }
    std::vector<std::unique_ptr<TPendraBox>> boxes;
    try {
        boxes = PlaceOnProduct(product, *label);
    } catch (const PendraError& e) {
        ShowError(e.userMessage());
        return;
    }
    document_.layOutOnProduct(std::move(boxes), paper, product);
}

}  // namespace pendra
