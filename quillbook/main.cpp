#include "quill_windows.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// The folder quillbook was started from (as it was started, so a link in the calendar's folder counts as
// the calendar's folder).
std::filesystem::path ProgramFolder(const QString& argv0)
{
    QString folder = QFileInfo(argv0).absolutePath();
    if (argv0.isEmpty() || !QFileInfo(folder).isDir())
        folder = QCoreApplication::applicationDirPath();
    return hs::quill::ToPath(folder);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The same per-user data folder as the calendar's.
    QApplication::setApplicationName(QStringLiteral("Hearthstead"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hearthstead.Quillbook"));
    // Up to 64 pixels, as the calendar's window icon: larger views take the installed theme icon.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/quillbook/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    hs::quill::QtPrompter prompter;
    hs::quill::QtFileDialogs files;
    // The folder stays in the file system's encoding; the texts become Windows-1252 like the list's.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto text = [](const std::string& native) { return hs::quill::FromQt(QString::fromLocal8Bit(native)); };

    // A template list named alone (a double click in the file manager) opens in the list window as Open
    // would, over the range its header names; an unreadable one gets Open's error and the usual start.
    std::optional<std::filesystem::path> listFile;
    if (const auto named = hs::quill::ListFileArgument(args)) {
        std::error_code ec;
        const std::filesystem::path file = std::filesystem::absolute(*named, ec);
        if (const auto opened = hs::quill::PrepareListFile(ec ? *named : file, prompter)) {
            if (opened->start) {
                hs::quill::TOldForm list(prompter, files, opened->start->year, opened->start->month,
                                         text(opened->file.stem().string()), opened->file.parent_path());
                prompter.SetParent(&list);
                files.SetParent(&list);
                list.OpenAtStart(opened->file);
                list.exec();
                return 0;
            }
            listFile = opened->file;
        }
        args.clear();
    }
    hs::quill::StartArguments start = hs::quill::ParseArguments(args);
    if (start.year)
        start.year = text(*start.year);
    if (start.month)
        start.month = text(*start.month);
    start.calendarName = text(start.calendarName);
    const std::filesystem::path defaultFolder =
        hs::quill::DefaultClientFolder(ProgramFolder(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")));
    if (!start.clientFolder) {
        std::error_code ec;
        std::filesystem::create_directories(defaultFolder, ec);
    }

    hs::quill::TNewFormMain window(
        prompter, files, hs::quill::MakeStartWindow(start, QDate::currentDate().year(), defaultFolder));
    if (listFile)
        window.SetListFile(*listFile);
    prompter.SetParent(&window);
    files.SetParent(&window);
    window.exec();
    return 0;
}
