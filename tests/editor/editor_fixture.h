#pragma once
// An editor window over a private folder: its settings, palette, help, companion and
// presets files, its manual and the desktop's data folder (for the file associations) all
// lie in a temporary folder. It keeps no recovery copies unless a test names their folder.
#include "document/label_file.h"
#include "document/label_ops.h"
#include "document/layer_ops.h"
#include "editor/canvas_view.h"
#include "editor/hit_test.h"
#include "editor/layer_list_model.h"
#include "editor/layer_panel.h"
#include "editor/text_bar.h"
#include "editor/tool_palette.h"
#include "editor/main_form.h"
#include "fake_dialogs.h"

#include <QAction>
#include <QByteArray>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace pendra::test {

// The label the window's document holds.
inline const LabelDocument& labelOf(const TMainForm& f) { return f.document().label(); }

// The window's commands and buttons by their names.
inline QAction* act(const TMainForm& f, const char* name) { return f.actions()[QLatin1String(name)]; }
inline QToolButton* button(const TMainForm& f, const char* name)
{
    auto* b = f.findChild<QToolButton*>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}
// A control of a part of the window (or of the window) by the name the system gives it.
template <class T>
T* control(const QObject& part, const char* name)
{
    auto* c = part.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}
// A layer's check mark set as a click on it sets it.
inline void setLayerChecked(const TMainForm& f, int row, Qt::CheckState state)
{
    LayerListModel& model = f.layerPanel().model();
    EXPECT_TRUE(model.setData(model.index(row), state, Qt::CheckStateRole));
}
// The zoom menu's entry for `percent` chosen.
inline void zoom(const TMainForm& f, int percent)
{
    f.actions()[QStringLiteral("mScale%1").arg(percent)]->trigger();
}
// The outline a drag of the selected item draws.
inline OutlineShape outlineOf(const TMainForm& f) { return OutlineOf(*f.document().selectedItem()); }
// The fill type commands and buttons by FillTypeIndex; the zoom entries by their place.
inline constexpr std::array<const char*, 6> kFillTypeCommands = {
    "mToolTypeOutLine", "mToolTypeFlood", "mToolTypeHorz", "mToolTypeVert", "mToolTypeRect", "mToolTypeEllipse"};
inline constexpr std::array<const char*, 6> kFillTypeButtons = {"bTypeOutLine", "bTypeFlood", "bTypeHorz",
                                                                "bTypeVert",    "bTypeRect",  "bTypeEllipse"};
inline constexpr std::array<const char*, 5> kZoomCommands = {"mScale50", "mScale75", "mScale100", "mScale150",
                                                             "mScale200"};
inline constexpr std::array<const char*, 5> kZoomPopupCommands = {"pScale50", "pScale75", "pScale100", "pScale150",
                                                                  "pScale200"};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        files = {dir.filePath(QStringLiteral("pendra.opt")), dir.filePath(QStringLiteral("pendra.plt")),
                 dir.filePath(QStringLiteral("pendra.hlp")), dir.filePath(QStringLiteral("Tessel.exe")),
                 dir.filePath(QStringLiteral("pendra.dat")), dir.filePath(QStringLiteral("manual")),
                 QString()};
    }
    void TearDown() override
    {
        form.reset();
        qunsetenv("XDG_DATA_HOME");
    }

    TMainForm& start(const QStringList& params = {})
    {
        form = std::make_unique<TMainForm>(dialogs, files, params);
        // Shown from now on, the window shows its first label at once, as the tests expect.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->startLabelReady(); }));
        return *form;
    }
    // Ends the window as the program's exit does (which writes the settings).
    void finish() { form.reset(); }

    QString path(const QString& name) const { return dir.filePath(name); }
    // A change as a command makes one, so that the document is modified: a layer added.
    static void addLayer(TMainForm& f) { ASSERT_TRUE(f.document().change(AddLayer, std::string("top"))); }
    // The window's document replaced by `d` as reading a file replaces it: untitled,
    // unmodified and without undo entries, its canvas drawn.
    void arrange(TMainForm& f, const LabelDocument& d)
    {
        const QString file = path(QStringLiteral("arranged.vrx"));
        write(file, WriteLabelFile(d));
        f.document().open(file, f.canvasView().state().PixelsPerInch);
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    EditorFiles files;
    FakeDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

}  // namespace pendra::test
