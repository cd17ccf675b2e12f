/*
 * Shows Qt's message boxes, file dialogs and colour dialog, each call blocking until the user
 * answers. Message texts pass through messageText and file filters through qtFileFilter before Qt
 * sees them. Both file dialogs finish in runFileDialog, which lends them a list model for the run
 * and turns a cancelled dialog into an empty string.
 */
#include "controls/user_dialogs.h"

#include "controls/file_dialog_list.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace pendra {

namespace {

const QString kAppTitle = QStringLiteral("PendraⅡ");

// Runs a file dialog whose list speaks Japanese; the chosen file, or empty when cancelled.
QString runFileDialog(QFileDialog& dialog)
{
    FileDialogList list;
    dialog.setProxyModel(&list);
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The list is a local of this function while the dialog belongs to the caller and outlives it,
    // so the dialog must let go of the model before the return.
    dialog.setProxyModel(nullptr);
    return accepted ? dialog.selectedFiles().first() : QString();
}

}  // namespace

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts go in pairs of name and patterns. A last name without patterns is dropped, and an
    // empty filter splits into one part, so the result is empty.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that ends in its own patterns shows them once, in the form Qt reads.
        const QString shown = QLatin1Char('(') + parts[i + 1] + QLatin1Char(')');
        // The test uses the semicolon form, before replacement: "Pics (*.a;*.b)" loses its last 9
        // characters and gets "(*.a *.b)" instead.
        if (parts[i].endsWith(shown))
            out << parts[i].chopped(shown.size()) + QLatin1Char('(') + patterns + QLatin1Char(')');
        else
            out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QString messageText(const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

Answer SystemDialogs::question(QWidget* parent, const QString& text)
{
    switch (QMessageBox::question(parent, QStringLiteral("確認"), messageText(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Escape or closing the box counts as its Cancel button and ends here.
    default: return Answer::Cancel;
    }
}

bool SystemDialogs::confirm(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, QStringLiteral("確認"), messageText(text), QMessageBox::Yes | QMessageBox::Cancel,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void SystemDialogs::notice(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, kAppTitle, messageText(text));
}

void SystemDialogs::error(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, kAppTitle, messageText(text));
}

QString SystemDialogs::openFileName(QWidget* parent, const QString& filter, const QString& current)
{
    QFileDialog dialog(parent, QString(), current, qtFileFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString SystemDialogs::saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                                    const QString& current)
{
    QFileDialog dialog(parent, QString(), current, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!current.isEmpty())
        dialog.selectFile(current);
    return runFileDialog(dialog);
}

bool SystemDialogs::chooseColor(QWidget* parent, Color& color)
{
    const QColor chosen = QColorDialog::getColor(toQColor(color), parent);
    // A cancelled colour dialog returns an invalid colour; leaving here keeps the caller's `color`
    // as it was.
    if (!chosen.isValid())
        return false;
    color = fromQColor(chosen);
    return true;
}

int SystemDialogs::exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace pendra
