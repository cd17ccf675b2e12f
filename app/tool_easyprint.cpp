// pendra-tool easyprint LABEL -o OUT.pdf|OUT.png: the CD label printed as the easy print
// dialog's OK prints it, at the positions of a preset, on a sheet of a standard paper kind,
// to a PDF file or to a raster page. The label is read at 96 pixels per inch.
#include "app/tool_command.h"
#include "app/tool_label_load.h"
#include "app/tool_page.h"
#include "document/easy_print_presets.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "printing/easy_printing.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace pendra::tool {
namespace {

// The registered Command keeps only the pointer from constData(), so this array has to live as
// long as the program. It also has to stay above PENDRA_TOOL_COMMAND, because objects in one file
// are initialised in the order they are defined.
const QByteArray kUsage = QByteArray("LABEL.vrx ") + kPageUsage +
                          " [--presets FILE.dat] [--preset 1-5] [--position upper|lower|both]"
                          " [--paper A4|A3|B4|B5|postcard]";

// Returns the exit code for a bad command line, so callers can write return usage(...).
int usage(const QString& problem)
{
    printError(QStringLiteral("easyprint: %1\nusage: pendra-tool easyprint %2").arg(problem, QString::fromLatin1(kUsage)));
    return 2;
}

// Names are matched exactly, so "Upper" is refused, while paperOf below ignores case and takes
// "a4" as well as "A4".
std::optional<EasyPrintOption> positionOf(const QString& name)
{
    const std::pair<const char*, EasyPrintOption> names[] = {
        {"upper", EasyPrintOption::Upper}, {"lower", EasyPrintOption::Lower}, {"both", EasyPrintOption::Both}};
    for (const auto& [text, option] : names)
        if (name == QLatin1String(text))
            return option;
    return std::nullopt;
}

std::optional<TPaperKind> paperOf(const QString& name)
{
    const std::pair<const char*, TPaperKind> names[] = {
        {"A3", pkA3}, {"A4", pkA4}, {"B4", pkB4}, {"B5", pkB5}, {"postcard", pkPostcard}};
    for (const auto& [text, kind] : names)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}

// The presets the editor keeps beside its executable (named after the editor, not this
// tool), or the defaults when it has none.
PresetLines editorPresets()
{
    try {
        return loadPresetsFile(QDir(besideExecutableFolder()).filePath(QStringLiteral("pendra.dat")));
    } catch (const PendraError& e) {
        // Only a missing file stands for the defaults. Any other failure to load goes up to main,
        // which prints it and exits with 1.
        if (e.kind() != ErrorKind::FileNotFound)
            throw;
        return DefaultPresets();
    }
}

int runEasyPrint(const QStringList& args)
{
    QString labelPath, presetsPath;
    PageOptions page;
    int preset = 1;
    EasyPrintOption position = EasyPrintOption::Both;
    TPaperKind paper = pkA4;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option given last has no value, so its branch is skipped and it ends up as an
        // unexpected argument.
        const bool hasValue = i + 1 < args.size();
        QString problem;
        bool ok = true;
        // The shared options are tried first. Taking a value moves i onto it while a still refers
        // to the option, which lets the message below quote both: "--preset 9" gives "bad value
        // for --preset: 9".
        if (takePageOption(args, i, page, problem)) {
            ok = problem.isEmpty();
        } else if (a == QLatin1String("--presets") && hasValue) {
            presetsPath = args[++i];
        } else if (a == QLatin1String("--preset") && hasValue) {
            preset = args[++i].toInt(&ok);
            ok = ok && preset >= 1 && preset <= kPresetCount;
        } else if (a == QLatin1String("--position") && hasValue) {
            const std::optional<EasyPrintOption> named = positionOf(args[++i]);
            ok = named.has_value();
            // A bad name leaves the old position in place; ok is already false, so the loop
            // returns before it is used.
            position = named.value_or(position);
        } else if (a == QLatin1String("--paper") && hasValue) {
            const std::optional<TPaperKind> named = paperOf(args[++i]);
            ok = named.has_value();
            paper = named.value_or(paper);
        } else if (labelPath.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
            labelPath = a;
        } else {
            return usage(QStringLiteral("unexpected argument: %1").arg(a));
        }
        if (!ok)
            return usage(problem.isEmpty() ? QStringLiteral("bad value for %1: %2").arg(a, args[i]) : problem);
    }
    if (labelPath.isEmpty())
        return usage(QStringLiteral("a label is needed"));
    if (const QString problem = outputProblem(page); !problem.isEmpty())
        return usage(problem);

    // A file named with --presets has no fallback: if it is missing, the command fails instead of
    // using the defaults.
    const PresetLines presets = presetsPath.isEmpty() ? editorPresets() : loadPresetsFile(presetsPath);
    LabelDocument label;
    loadLabel(label, labelPath, 96);
    printToOutput(page, [&](Printer& printer) {
        // The command line counts presets from 1 and EasyPrint gets an index from 0, so --preset 1
        // passes 0. The 96 repeats the resolution the label was loaded at; change both together.
        EasyPrint(printer, label, 96, presets, preset - 1, position, QFileInfo(labelPath).fileName(), PaperSize(paper));
    });
    return 0;
}

}  // namespace

PENDRA_TOOL_COMMAND("easyprint", kUsage.constData(),
                    "print a CD label at the positions of an easy print preset to a PDF file or a PNG page", runEasyPrint);

}  // namespace pendra::tool
