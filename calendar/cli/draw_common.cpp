/*
 * Holds what the drawing commands share. It starts Qt on the offscreen platform, filters Qt's
 * messages, registers the common output options, and writes pages as PDF or PNG. Each page is
 * rendered into an in-memory buffer first. The bytes then go to the file in one call to
 * WriteFileAtomically, and a failure reaches the caller as false after the prompter has shown the
 * system's reason. The --paper choice lives in a file-level string that PdfPaper reads when a PDF
 * is written.
 */
#include "draw_common.h"

#include "cli_common.h"

#include "core/atomic_file.h"
#include "core/lifecycle.h"
#include "reports/paper_printer.h"
#include "reports/report_images.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace hs::cli {

bool gVerboseQt = false;

namespace {

std::string gPaper; // --paper, empty when not given

// Holds the handler that qInstallMessageHandler returned, so that --verbose can pass messages on
// to it.
QtMessageHandler gQtHandler = nullptr;

void QtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Without --verbose, every message is dropped except a fatal one. Its text still goes to
    // standard error because Qt ends the program after it.
    if (gVerboseQt && gQtHandler)
        gQtHandler(type, context, text);
    else if (type == QtFatalMsg) // the program ends: say why
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

void KeepQtQuiet()
{
    gQtHandler = qInstallMessageHandler(QtMessage);
}

QPageSize PdfPaper()
{
    // The --paper text is used only when PaperByName finds a paper for it; otherwise
    // DefaultPageSize decides.
    if (const std::optional<Paper> chosen = PaperByName(gPaper))
        return PageSizeOf(*chosen);
    return DefaultPageSize();
}

std::unique_ptr<QGuiApplication> StartQt()
{
    // Only an unset or empty QT_QPA_PLATFORM is replaced, so the environment can still choose
    // another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QGuiApplication keeps references to argc and argv for its whole
    // life, and the application outlives this function.
    static int argc = 1;
    static char name[] = "calendar-cli-draw";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

void AddPageOptions(CLI::App& cmd, std::string& file, std::string& out, std::string& format)
{
    cmd.add_option("file", file, "Client file")->required()->type_name("FILE.cdb");
    AddOutputOptions(cmd, out, format);
}

void AddOutputOptions(CLI::App& cmd, std::string& out, std::string& format)
{
    cmd.add_option("--out", out, "The PDF file, or the folder of the images")->required()->type_name("PATH");
    cmd.add_option("--format", format, "pdf (default), png, jpg or bmp")->transform(Choice({"pdf", "png", "jpg", "bmp"}));
    cmd.add_option("--paper", gPaper, "Paper of a PDF: letter, a4 or legal (default: the default printer's, "
                                      "else the locale's)")
        ->transform(Choice({"letter", "a4", "legal"}));
    // The flag writes straight into gVerboseQt, which QtMessage reads on every message.
    cmd.add_flag("--verbose", gVerboseQt, "Show Qt's own warnings on standard error");
}

bool WriteBytes(const std::filesystem::path& file, const QByteArray& bytes, Prompter& prompter)
{
    const WriteResult result =
        WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!result.ok)
        prompter.Show(PromptKind::Error, ImageWriteError(PathText(file)) + " (" + result.reason + ")");
    return result.ok;
}

bool WritePdf(const std::filesystem::path& file, int resolution, const QString& title,
              const std::function<void(QPainter&, QPdfWriter&)>& paint, Prompter& prompter,
              const std::optional<QPageLayout>& layout)
{
    // The PDF is built in memory. The inner scope destroys the painter and then the writer, which
    // finishes the PDF into the bytes before they are written.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(resolution);
        if (layout)
            pdf.setPageLayout(*layout);
        else
            pdf.setPageSize(PdfPaper());
        pdf.setTitle(title);
        QPainter painter(&pdf);
        paint(painter, pdf);
    }
    return WriteBytes(file, bytes, prompter);
}

std::optional<std::filesystem::path> WritePng(const QImage& page, const std::filesystem::path& folder,
                                              std::string bitmapName, Prompter& prompter)
{
    // Replaces the last four characters, so the name must end with a four-character extension. For
    // example, "page1.bmp" becomes "page1.png".
    bitmapName.replace(bitmapName.size() - 4, 4, ".png");
    const std::filesystem::path file = ImagePath(folder, bitmapName);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    if (!WriteBytes(file, bytes, prompter))
        return std::nullopt;
    return file;
}

} // namespace hs::cli
