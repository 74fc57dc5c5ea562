/*
 * Bridges the program's FileChooser interface to a QFileDialog. QtFilterOf turns a filter string
 * of caption|patterns pairs into Qt's name-filter syntax. Run sets up one dialog from a FileChoice
 * for opening or saving, and the two public choosers differ only in that mode.
 */
#include "qt_file_chooser.h"

#include "folders.h"
#include "text_codec.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace hs {

QString QtFilterOf(const std::string& filter)
{
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList out;
    // Pairs are read two at a time, and a trailing caption with no pattern part is dropped. For
    // "Text (*.txt)|*.txt;*.log" the list is "(*.txt *.log)", which the caption does not end with,
    // so the result is "Text (*.txt) (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QString list = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // A caption that already ends in its own patterns is shown as it is, not with them twice.
        const QString caption = parts[i].trimmed();
        if (caption.endsWith(list))
            out << caption;
        else
            out << parts[i] + QLatin1Char(' ') + list;
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<std::filesystem::path> QtFileChooser::Run(const FileChoice& choice, bool save)
{
    QFileDialog dialog(parent_, ToQt(choice.Title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A missing file gets the program's own message, so the open dialog accepts any name too.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QtFilterOf(choice.Filter));
    if (!choice.DefaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(choice.DefaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.ConfirmOverwrite);
    const QString folder = FromPath(choice.Folder);
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    if (!choice.FileName.empty())
        dialog.selectFile(ToQt(choice.FileName));
    // Cancelling or an empty selection gives no path; otherwise only the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ToPath(dialog.selectedFiles().constFirst());
}

std::optional<std::filesystem::path> QtFileChooser::ChooseOpenFile(const FileChoice& choice)
{
    return Run(choice, false);
}

std::optional<std::filesystem::path> QtFileChooser::ChooseSaveFile(const FileChoice& choice)
{
    return Run(choice, true);
}

} // namespace hs
