#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"
#include "reports/report_images.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QBuffer;
class QDialog;
class QLabel;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace hs {

// Where a confirmed print dialog sends the pages: the printer (or Qt's PDF file), or image files.
enum class PrintTarget
{
    Cancelled,
    Printer,
    ImageFiles
};

struct PrintRequest
{
    std::string JobTitle;
    // The PDF file proposed in the client folder (ReportPdfName); empty: the job's title and ".pdf".
    std::string PdfName;
    bool OfferImageFiles = true; // the "print to file" choice of the reports
    std::string ImageFilesText = "Print to File (save the pages as .jpg or .bmp images)";
    bool SinglePageRange = false; // a page range limited to 1 to 1
    // A page range of MinPage to MaxPage, opening with the printer's from and to pages; 0: none offered.
    int MinPage = 0;
    int MaxPage = 0;
};

// The print dialog (QPrintDialog in the program, scripted in tests).
class PrintSetup
{
public:
    virtual ~PrintSetup() = default;
    virtual PrintTarget ChoosePrintTarget(QPrinter& printer, const PrintRequest& request) = 0;
};

// What the print dialogs keep for the rest of the run: the printer (or PDF file output) with its orientation
// and paper as last chosen, and the PDF file chosen for each report. Before the first choice the paper is the
// default one (the default printer's, else the locale's). Every report's printer starts from it, so one paper
// serves every printout of the run; a report that prints portrait only turns its own copy.
class PrintChoices
{
public:
    // Before a print dialog opens. Returns the PDF file proposed for the report named `pdfName`: the file
    // chosen for that same report earlier in the run, else `pdfName` in `folder` (never another report's
    // file). The printer writes it at once where the last choice was a PDF file or no printer is installed;
    // else the printer last chosen stays, and the dialog proposes the file for its PDF choice.
    QString ApplyTo(QPrinter& printer, const std::filesystem::path& folder, const QString& pdfName,
                    bool printerInstalled) const;
    // After the dialog for `pdfName` was confirmed.
    void TakeFrom(const QPrinter& printer, const QString& pdfName);

private:
    std::optional<QPageSize> paper_; // the default paper until the first choice
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QString printerName_;
    bool toPdf_ = false;
    std::map<QString, QString> pdfFiles_; // the PDF file chosen for each report's proposed name
};

// The file name a PDF of a print job is proposed under without a report's own: the job's title and ".pdf".
QString PdfNameOf(const std::string& jobTitle);
// The PDF file name proposed for `request`: its PdfName, else the job's title.
QString PdfNameOf(const PrintRequest& request);

// QPrintDialog with an extra tab holding "Print to File": the pages are then saved as .bmp or .jpg images.
// It starts from the choices of the run and keeps what the user confirms.
class QtPrintSetup final : public PrintSetup
{
public:
    explicit QtPrintSetup(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    PrintTarget ChoosePrintTarget(QPrinter& printer, const PrintRequest& request) override;

    // Where a PDF file is proposed: the client folder.
    std::function<std::filesystem::path()> ClientFolder = [] { return std::filesystem::path(); };
    // Whether the system has a printer (tests stand in for an office machine with one).
    std::function<bool()> PrinterInstalled;

private:
    QWidget* parent_;
    PrintChoices choices_;
};

class ScriptedPrintSetup final : public PrintSetup
{
public:
    std::deque<PrintTarget> answers; // empty: cancelled
    std::vector<PrintRequest> requests;
    PrintTarget ChoosePrintTarget(QPrinter&, const PrintRequest& request) override
    {
        requests.push_back(request);
        if (answers.empty())
            return PrintTarget::Cancelled;
        const PrintTarget t = answers.front();
        answers.pop_front();
        return t;
    }
};

// The rectangle of a printer page that can be drawn on, in device pixels.
QRect PrintableArea(const QPrinter& printer);

// One print job of a confirmed print dialog. The pages go to the printer; for a PDF file they are drawn in
// memory first and then written through the atomic writer, so that a failure (a full disk, a removed
// folder) is told with the system's reason and leaves the old file as it was. Draw on Device().
class PrintJob
{
public:
    PrintJob(QPrinter& printer, Prompter& prompter);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Starts `painter` on the device: false after telling the user, as the image writers do, what could not
    // be printed to (the printer, or the PDF file) and the reason.
    bool Begin(QPainter& painter);
    // The printer, or the PDF drawn in memory: the same page layout and resolution.
    QPagedPaintDevice& Device();
    // Ends `painter` and, for a PDF, writes the file; false after telling the user.
    bool End(QPainter& painter);

private:
    QPrinter& printer_;
    Prompter& prompter_;
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
};
// "Error!  Could not print to\n\r" + the printer or file + " (" + the reason + ")".
std::string PrintFailedMessage(std::string_view target, std::string_view reason);

// "Print Form" of the care time and quality time summary windows.
enum class FormKind
{
    CareTime,
    QualityTime
};

// The window's client area painted into a 24-bit picture on its background colour.
QImage CaptureForm(QWidget& window);

// Prints the picture stretched into the 7 x 4.78 inch box of the page, or saves it as an image in the
// client folder; asks first for the quality time summary. `printer` is the one the print dialog sets up.
void PrintForm(QWidget& window, FormKind kind, AppContext& ctx, QPrinter& printer, PrintSetup& print,
               FileChooser& pictures, GraphicFormatChooser& formats);

// The parts the care time and quality time summaries share: the large heading over the panels, a label
// named like its form field, and the width of a preview window on the screen.
void AddSummaryHeading(QVBoxLayout* layout, QWidget* parent, const QString& text);
QLabel* NamedLabel(QWidget* parent, const char* name);
int PreviewWidth(const QWidget& window);

// A summary's preview: the page image over the button ("ContinueBtn") in a scroll area, whose widget the
// dialog sets once the image is in place; the page height and window size that go with a width.
// `followImage` lets the content follow an image set later (the quality preview turns its pages).
struct PreviewBody
{
    QScrollArea* Scroller;
    QWidget* Content;
    QLabel* Image;
    QPushButton* ContinueBtn;
};
PreviewBody AddPreviewBody(QDialog& dialog, const QString& buttonText, bool followImage);
int PreviewPageHeight(int width);
void SizePreview(QDialog& dialog, int width);

// The Print button of a summary, in the steps both take. First the print dialog for `request`; with a
// target chosen the format choice is cleared and the pages are set upright. Cancelled when it was closed.
PrintTarget ChooseSummaryTarget(AppContext& ctx, PrintSetup& print, QPrinter& printer,
                                const PrintRequest& request);
// Image files: the folder and the format asked for; nothing (and nothing written) when the user backed out.
std::optional<ImageFormat> ChooseSummaryImages(AppContext& ctx, FileChooser& pictures,
                                               GraphicFormatChooser& formats);
// Paper: the job named after the client, `paint` drawing on the job's device; true when printed.
bool PrintSummaryPages(AppContext& ctx, QPrinter& printer,
                       const std::function<void(QPainter&, QPagedPaintDevice&)>& paint);

} // namespace hs
