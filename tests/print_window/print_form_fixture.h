#pragma once
// A print layout window on a simulated printer, shown on the test platform, with its
// questions and dialogs answered by the test; its commands and controls found by their
// system names, its layout through the document; and reading what its sheet shows.
#include "controls/zp_scroll_box.h"
#include "fake_dialogs.h"
#include "printing/label_files.h"
#include "print_window/print_form.h"
#include "print_window/sheet_box.h"
#include "printing/simulated_printer.h"
#include "raster/raster.h"
#include "render/editor_canvas_state.h"

#include <QAction>
#include <QListView>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace pendra::test {

// A point of the sheet at millimetres from its top-left corner, at the zoom.
inline QPoint mmPoint(int xMm, int yMm, int zoom = 100)
{
    return {ZoomValue(MmToPixel(96, static_cast<float>(xMm)), zoom), ZoomValue(MmToPixel(96, static_cast<float>(yMm)), zoom)};
}

inline void clickRow(QListView& list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
}

// A drag on the sheet with the left button: over, down, moved in steps, up.
inline void drag(QWidget& sheet, QPoint from, QPoint to)
{
    QTest::mouseMove(&sheet, from);
    QTest::mousePress(&sheet, Qt::LeftButton, {}, from);
    QTest::mouseMove(&sheet, (from + to) / 2);
    QTest::mouseMove(&sheet, to);
    QTest::mouseRelease(&sheet, Qt::LeftButton, {}, to);
}

class PrintFormTest : public ::testing::Test {
protected:
    // A 254 pixels-per-inch printer, on which a printer pixel is a tenth of a millimetre.
    TPrintForm& open(int resolution = 254, int offsetX = 100, int offsetY = 120)
    {
        return open(std::make_unique<SimulatedPrinter>(resolution, offsetX, offsetY));
    }
    TPrintForm& open(std::unique_ptr<Printer> printer)
    {
        form = std::make_unique<TPrintForm>(dialogs, std::move(printer), 96);
        form->resize(1000, 800);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }

    LayoutDocument& doc() const { return form->Document(); }

    // A command of the window, by the name of its menu entry.
    QAction* action(const char* name) const
    {
        auto* a = form->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    void run(const char* name) const { action(name)->trigger(); }
    static const char* paperEntry(TPaperKind kind)
    {
        static constexpr const char* names[] = {"mPaperSizeA3", "mPaperSizeA4", "mPaperSizeB4",
                                                "mPaperSizeB5", "mPaperSizeLatter", "mPaperSizeUser"};
        return names[kind];
    }
    void zoom(int percent) const { run(QStringLiteral("mZoom%1").arg(percent).toLatin1().constData()); }

    // A control of the window, by its system name.
    template <class Control> Control* control(const char* name) const
    {
        auto* c = form->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    TSheetBox& sheetBox() const { return *control<TSheetBox>("Image1"); }
    QListView& list() const { return *control<QListView>("ListBox1"); }
    int currentRow() const { return list().currentIndex().row(); }
    QStringList rows() const
    {
        QStringList names;
        for (int i = 0; i < list().model()->rowCount(); ++i)
            names << list().model()->index(i, 0).data().toString();
        return names;
    }

    // Adds a placement through the add dialog at millimetres (left, top) of width × height.
    void add(int left, int top, int width = 100, int height = 100)
    {
        dialogs.dialogActions.push_back([=](QDialog& d) {
            const auto spins = d.findChildren<QSpinBox*>();
            spins[0]->setValue(left);
            spins[1]->setValue(top);
            spins[2]->setValue(width);
            spins[3]->setValue(height);
            return int(QDialog::Accepted);
        });
        run("mEditAdd");
    }

    // What the sheet's paint box shows now.
    QImage sheet() const { return sheetBox().surface().convertToFormat(QImage::Format_RGB32); }

    // A label file of `params`, with a line of colour `item` across its middle from 5 to 40
    // label pixels when `item` is not clNone.
    QString label(const QString& name, const LabelParams& params, Color item = clNone)
    {
        auto d = makeLabel(params);
        d->RecomputePixelSizes(96);
        if (item != clNone)
            addLine(*d, {5, d->LabelHeightPx / 2}, {40, d->LabelHeightPx / 2}, item, 3);
        return writeLabel(dir, name, *d);
    }

    FakeDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TPrintForm> form;
};

}  // namespace pendra::test
