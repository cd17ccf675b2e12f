/*
 * Lets the user pick one of the label sheet products that suit a label's kind. The constructor
 * fills the list once from the catalogue, and from then on a row's index is also the index into
 * products_. Typing in the search box only hides rows, and both a new search and a new current row
 * lead to ShowProduct, which refreshes the texts, the drawing and the OK button. Product is the
 * single source of the choice, for the dialog itself and for its caller after exec.
 */
#include "print_window/product_dialog.h"

#include "document/label_document.h"
#include "print_window/product_sheet_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pendra {

namespace {

// One decimal, with a point in every locale: 48.26 gives "48.3".
QString mm(double value) { return QString::number(value, 'f', 1); }

// Only a CD product's hole is named.
QString labelSize(const LabelProduct& p)
{
    QString text = QStringLiteral("%1 × %2 mm").arg(mm(p.WidthMm), mm(p.HeightMm));
    if (p.Shape == ProductShape::Cd)
        text += QStringLiteral("、穴 %1 mm").arg(mm(p.HoleMm));
    return text;
}

QString paperName(const ProductPaperKind& paper)
{
    // Indexed by the paper kind, so the order has to match TPaperKind. A user size has no entry
    // here and returns before the lookup.
    static const char* const names[] = {"A3", "A4", "B4", "B5", "はがき"};
    if (paper.PaperKind == pkUser)
        return QStringLiteral("ﾕｰｻﾞｰ設定 %1 × %2 mm").arg(paper.Sheet.WidthMm).arg(paper.Sheet.HeightMm);
    return QString::fromUtf8(names[paper.PaperKind]) + (paper.PaperWay == pwVert ? QStringLiteral(" 縦") : QStringLiteral(" 横"));
}

}  // namespace

// Keeps a reference to the label and pointers to products of the catalogue, not copies.
TProductDlg::TProductDlg(const ProductCatalogue& catalogue, const LabelDocument& label, QWidget* parent)
    : QDialog(parent), label_(label), products_(ProductsOfKind(catalogue, label.Kind))
{
    setWindowTitle(QStringLiteral("製品から配置"));
    SearchBox = new QLineEdit(this);
    SearchBox->setPlaceholderText(QStringLiteral("メーカー名や品番"));
    SearchBox->setClearButtonEnabled(true);
    auto* searchCaption = new QLabel(QStringLiteral("検索(&S)："), this);
    searchCaption->setBuddy(SearchBox);

    ProductList = new QTreeWidget(this);
    ProductList->setRootIsDecorated(false);
    ProductList->setUniformRowHeights(true);
    ProductList->setHeaderLabels({QStringLiteral("製品"), QStringLiteral("説明"), QStringLiteral("用紙"),
                                  QStringLiteral("大きさ(mm)"), QStringLiteral("穴(mm)"), QStringLiteral("枚数")});
    // Rows are added in the order of products_ and must stay so: sorting the tree would make
    // Product and Filter pick the wrong product.
    for (const LabelProduct* p : products_) {
        auto* row = new QTreeWidgetItem(
            ProductList, {p->Name(), p->Description, p->Paper, QStringLiteral("%1 × %2").arg(mm(p->WidthMm), mm(p->HeightMm)),
                          p->Shape == ProductShape::Cd ? mm(p->HoleMm) : QString(), QString::number(p->Positions.size())});
        for (int column : {3, 4, 5})
            row->setTextAlignment(column, Qt::AlignRight);
    }
    // The description gives way to the figures.
    ProductList->header()->setStretchLastSection(false);
    // The mode for all columns comes first and the description's own after it; the other way
    // round, the stretch would be overwritten. With the last section's stretch off, the spare
    // width goes to the description alone.
    ProductList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ProductList->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // With no product for this label's kind, the caption says so above the empty list.
    auto* listCaption = new QLabel(ProductList->topLevelItemCount() > 0
                                       ? QStringLiteral("製品(&P)：")
                                       : QStringLiteral("このラベルの形に合う製品はありません。"),
                                   this);
    listCaption->setBuddy(ProductList);

    SheetView = new TProductSheetView(this);
    PaperText = new QLabel(this);
    LabelText = new QLabel(this);
    CountText = new QLabel(this);
    FitText = new QLabel(this);
    FitText->setWordWrap(true);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    OKBtn->setDefault(true);

    auto* left = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    search->addWidget(searchCaption);
    search->addWidget(SearchBox, 1);
    left->addLayout(search);
    left->addWidget(listCaption);
    left->addWidget(ProductList, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(SheetView, 1);
    for (QLabel* text : {PaperText, LabelText, CountText, FitText})
        right->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    right->addLayout(buttons);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    resize(1000, 560);

    connect(SearchBox, &QLineEdit::textChanged, this, &TProductDlg::Filter);
    connect(ProductList, &QTreeWidget::currentItemChanged, this, &TProductDlg::ShowProduct);
    // A double click confirms like OK, under the same condition that enables that button.
    connect(ProductList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Product())
            accept();
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the opening state; it writes to the labels, the view and the button, so they all have
    // to exist by now.
    ShowProduct();
}

// A row that the search has hidden may still be the tree's current item, so it counts as no
// choice. The pointer returned leads into the catalogue and holds only as long as that does.
const LabelProduct* TProductDlg::Product() const
{
    const QTreeWidgetItem* row = ProductList->currentItem();
    if (!row || row->isHidden())
        return nullptr;
    return products_[static_cast<std::size_t>(ProductList->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row)))];
}

// A row stays when every word typed is in its name or its description.
void TProductDlg::Filter(const QString& text)
{
    // Words are split at spaces and may match in either text, regardless of case. Typing "abc 12"
    // asks for both parts, in any order; an empty search has no words, and all_of then shows every
    // row.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < ProductList->topLevelItemCount(); ++i) {
        const LabelProduct& p = *products_[static_cast<std::size_t>(i)];
        const bool shown = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return p.Name().contains(word, Qt::CaseInsensitive) || p.Description.contains(word, Qt::CaseInsensitive);
        });
        ProductList->topLevelItem(i)->setHidden(!shown);
    }
    // Hiding a row need not change the current item, so the details and the OK button are
    // refreshed here.
    ShowProduct();
}

// Shows the current product, or clears everything and disables OK when there is none.
void TProductDlg::ShowProduct()
{
    const LabelProduct* p = Product();
    OKBtn->setEnabled(p != nullptr);
    if (!p) {
        for (QLabel* text : {PaperText, LabelText, CountText, FitText})
            text->clear();
        SheetView->setProduct(nullptr, label_.Kind, {}, 0, {});
        return;
    }
    // One fit serves the rounding text, the warning and the drawing, so the three agree.
    const ProductFit fit = FitOnProduct(*p, label_);
    PaperText->setText(QStringLiteral("用紙：%1（%2 × %3 mm）→ %4")
                           .arg(p->Paper, mm(p->PaperWidthMm), mm(p->PaperHeightMm), paperName(PaperKindOf(*p))));
    LabelText->setText(QStringLiteral("ラベル：%1").arg(labelSize(*p)));
    CountText->setText(QStringLiteral("枚数：%1").arg(p->Positions.size()));
    // Two decimals, because one would show a rounding of 0.04 mm as 0.0.
    QString fitText = QStringLiteral("位置の丸め：最大 %1 mm").arg(QString::number(fit.RoundingMm, 'f', 2));
    // A label of another size is only warned about; OK stays enabled.
    if (fit.SizeDiffers()) {
        QString own = QStringLiteral("%1 × %2 mm").arg(label_.LabelWidthMm).arg(label_.LabelHeightMm);
        if (label_.Kind == lkCD)
            own += QStringLiteral("、穴 %1 mm").arg(label_.InnerDiameterMm);
        fitText += QStringLiteral("\n<font color=\"#c00000\">このラベル（%1）は製品のラベルと 1 mm を超えて違います。</font>").arg(own);
        // Rich text is needed for the colour, and it treats a line feed as a mere space, hence the
        // break element.
        FitText->setTextFormat(Qt::RichText);
        fitText.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    } else {
        // The label keeps its format from the product shown before, so it is set back.
        FitText->setTextFormat(Qt::PlainText);
    }
    FitText->setText(fitText);
    SheetView->setProduct(p, label_.Kind, QSizeF(label_.LabelWidthMm, label_.LabelHeightMm), label_.InnerDiameterMm, fit);
}

}  // namespace pendra
