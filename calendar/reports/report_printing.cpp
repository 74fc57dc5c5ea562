/*
 * Printing of reports and forms with Qt: PrintChoices carries the print dialog choices of one
 * report to its next run, QtPrintSetup runs the dialog, and PrintJob draws either on the printer
 * or, for PDF output, on an in-memory PDF that is written whole at the end. Calls go
 * ChoosePrintTarget, then Begin, painting on Device(), then End, and each failure is shown through
 * the prompter. PrintForm uses these for the care and quality time forms, with an image file path
 * instead of printing. The preview helpers lay out the page-by-page preview dialogs, and the
 * summary helpers wrap the target choice and the print run of the summary reports.
 */
#include "reports/report_printing.h"

#include "core/atomic_file.h"
#include "core/lifecycle.h"
#include "platform/folders.h"
#include "platform/text_codec.h"
#include "reports/paper_printer.h"
#include "reports/report_image_files.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace hs {

QString PrintChoices::ApplyTo(QPrinter& printer, const std::filesystem::path& folder, const QString& pdfName,
                              bool printerInstalled) const
{
    const auto chosen = pdfFiles_.find(pdfName);
    // The proposal is the PDF path last chosen for this name, else the bare name when there is no
    // folder, else the name in the folder.
    const QString proposal = chosen != pdfFiles_.end() ? chosen->second
                             : folder.empty()          ? pdfName
                                                       : QDir(FromPath(folder)).filePath(pdfName);
    if (!toPdf_ && !printerName_.isEmpty())
        printer.setPrinterName(printerName_);
    // An output file name makes the dialog start on PDF output; it does so when PDF was last
    // chosen or no printer is installed.
    if (toPdf_ || !printerInstalled)
        printer.setOutputFileName(proposal);
    else
        printer.setOutputFileName(QString()); // the printer, even where this report last wrote a PDF
    printer.setPageSize(paper_ ? *paper_ : DefaultPageSize());
    printer.setPageOrientation(orientation_);
    return proposal;
}

void PrintChoices::TakeFrom(const QPrinter& printer, const QString& pdfName)
{
    // Called only after the dialog was accepted; the file path is remembered per PDF name, so each
    // report proposes its own last file.
    toPdf_ = printer.outputFormat() == QPrinter::PdfFormat;
    if (toPdf_ && !printer.outputFileName().isEmpty())
        pdfFiles_[pdfName] = printer.outputFileName();
    // A PDF choice clears the printer name, so ApplyTo will not select a printer next time.
    printerName_ = toPdf_ ? QString() : printer.printerName();
    paper_ = printer.pageLayout().pageSize();
    orientation_ = printer.pageLayout().orientation();
}

QString PdfNameOf(const std::string& jobTitle)
{
    QString name = ToQt(jobTitle);
    // Only '/' is replaced here; an empty title gives "print.pdf".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return (name.isEmpty() ? QStringLiteral("print") : name) + QStringLiteral(".pdf");
}

QString PdfNameOf(const PrintRequest& request)
{
    // An explicit PdfName is used as is; otherwise the name comes from the job title.
    return request.PdfName.empty() ? PdfNameOf(request.JobTitle) : ToQt(request.PdfName);
}

PrintTarget QtPrintSetup::ChoosePrintTarget(QPrinter& printer, const PrintRequest& request)
{
    const QString pdfName = PdfNameOf(request);
    const bool printers =
        PrinterInstalled ? PrinterInstalled() : !QPrinterInfo::availablePrinterNames().isEmpty();
    const QString proposal = choices_.ApplyTo(printer, ClientFolder(), pdfName, printers);
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // With a printer chosen the dialog would offer its own "print.pdf" in the current folder for its PDF
    // choice: it offers the report's file in the client folder instead.
    if (printer.outputFileName().isEmpty())
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(proposal);
    QCheckBox* toFile = nullptr;
    if (request.OfferImageFiles) {
        // The extra tab holds the "print to file" box; its state at acceptance picks ImageFiles
        // over Printer.
        auto* tab = new QWidget;
        tab->setWindowTitle(QStringLiteral("Print to File"));
        auto* layout = new QVBoxLayout(tab);
        toFile = new QCheckBox(ToQt(request.ImageFilesText), tab);
        toFile->setObjectName(QStringLiteral("PrintToFile"));
        layout->addWidget(toFile);
        layout->addStretch();
        dialog.setOptionTabs({tab});
    }
    // Both blocks set the page range; MaxPage > 0 runs second, so its limits override the single
    // page.
    if (request.SinglePageRange) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, 1);
    }
    if (request.MaxPage > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(request.MinPage, request.MaxPage);
        // The page range is preselected only when the printer already carries a first page.
        if (printer.fromPage() > 0)
            dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    if (dialog.exec() != QDialog::Accepted)
        return PrintTarget::Cancelled;
    // Choices are recorded only on acceptance; a cancelled dialog leaves the previous ones.
    choices_.TakeFrom(printer, pdfName);
    return toFile != nullptr && toFile->isChecked() ? PrintTarget::ImageFiles : PrintTarget::Printer;
}

QRect PrintableArea(const QPrinter& printer)
{
    // The printable rectangle in device pixels at the printer's resolution; PrintForm uses its
    // width and height.
    return printer.pageLayout().paintRectPixels(printer.resolution());
}

namespace {

bool PrintsToFile(const QPrinter& printer)
{
    // File output means PDF format with a file name; a native printer does not count.
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

std::string PrintTargetText(const QPrinter& printer)
{
    if (PrintsToFile(printer))
        return FromQt(printer.outputFileName());
    return printer.printerName().isEmpty() ? std::string("the printer") : FromQt(printer.printerName());
}

// Qt's print engines give no reason of their own: the file's is the system's, a printer's its state.
std::string PrintFailureReason(const QPrinter& printer)
{
    if (PrintsToFile(printer)) {
        // Opening for append tests writability without truncating an existing file; a file the
        // probe created is removed again, so probing leaves nothing behind.
        const QString name = printer.outputFileName();
        const bool existed = QFileInfo::exists(name);
        QFile probe(name);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return FromQt(probe.errorString());
        probe.close();
        if (!existed)
            QFile::remove(name);
        return "the file could not be written";
    }
    // Printer causes are checked in this order, with a generic reason last.
    if (!printer.isValid())
        return "the printer is not available";
    if (printer.printerState() == QPrinter::Aborted)
        return "the print job was cancelled";
    if (printer.printerState() == QPrinter::Error)
        return "the print system reported an error";
    return "the print job could not be started";
}

} // namespace

std::string PrintFailedMessage(std::string_view target, std::string_view reason)
{
    return "Error!  Could not print to\n\r" + std::string(target) + " (" + std::string(reason) + ")";
}

PrintJob::PrintJob(QPrinter& printer, Prompter& prompter) : printer_(printer), prompter_(prompter) {}

PrintJob::~PrintJob() = default;

QPagedPaintDevice& PrintJob::Device()
{
    // The PDF writer exists only between Begin and End of a file job; otherwise painting goes to
    // the printer itself.
    if (pdf_)
        return *pdf_;
    return printer_;
}

bool PrintJob::Begin(QPainter& painter)
{
    if (PrintsToFile(printer_)) {
        // Qt's PDF printer writes straight into the file and cannot tell a failure half-way: the document is
        // drawn in memory, on the printer's page layout and resolution, and written whole at the end.
        bytes_.clear();
        buffer_ = std::make_unique<QBuffer>(&bytes_);
        buffer_->open(QIODevice::WriteOnly);
        pdf_ = std::make_unique<QPdfWriter>(buffer_.get());
        // The writer takes the printer's resolution and page layout, so page coordinates computed
        // from the printer stay right in the PDF.
        pdf_->setResolution(printer_.resolution());
        pdf_->setPageLayout(printer_.pageLayout());
        pdf_->setPdfVersion(printer_.pdfVersion());
        pdf_->setTitle(printer_.docName());
        pdf_->setCreator(printer_.creator());
        if (painter.begin(pdf_.get()))
            return true;
        prompter_.Show(PromptKind::Error,
                       PrintFailedMessage(PrintTargetText(printer_), "the document could not be drawn"));
        return false;
    }
    if (painter.begin(&printer_))
        return true;
    prompter_.Show(PromptKind::Error,
                   PrintFailedMessage(PrintTargetText(printer_), PrintFailureReason(printer_)));
    return false;
}

bool PrintJob::End(QPainter& painter)
{
    if (!pdf_) {
        // A printer job succeeds only if the painter ends and the printer is not in its error
        // state.
        if (painter.end() && printer_.printerState() != QPrinter::Error)
            return true;
        prompter_.Show(PromptKind::Error,
                       PrintFailedMessage(PrintTargetText(printer_), PrintFailureReason(printer_)));
        return false;
    }
    // Ending the painter finishes the PDF into bytes_; the writer is destroyed before the buffer
    // it writes into.
    const bool drawn = painter.end();
    pdf_.reset();
    buffer_.reset();
    if (!drawn) {
        prompter_.Show(PromptKind::Error,
                       PrintFailedMessage(PrintTargetText(printer_), "the document could not be drawn"));
        return false;
    }
    // The whole document is written in one atomic replace, so a failed write leaves the previous
    // file untouched.
    const WriteResult written = WriteFileAtomically(
        ToPath(printer_.outputFileName()),
        std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())));
    // The document bytes are released whether or not the write succeeded.
    bytes_.clear();
    if (written.ok)
        return true;
    prompter_.Show(PromptKind::Error, PrintFailedMessage(PrintTargetText(printer_), written.reason));
    return false;
}

QImage CaptureForm(QWidget& window)
{
    // The image starts uninitialised, so it is filled with the window's background before the
    // children are rendered onto it; the alpha is dropped in the result.
    QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(window.palette().color(window.backgroundRole()));
    window.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture.convertToFormat(QImage::Format_RGB888);
}

void PrintForm(QWidget& window, FormKind kind, AppContext& ctx, QPrinter& printer, PrintSetup& print,
               FileChooser& pictures, GraphicFormatChooser& formats)
{
    const bool care = kind == FormKind::CareTime;
    const std::string client = ctx.state.ClientName;
    // Only the quality time form asks about ink; any answer but Yes ends with "Okay, maybe later".
    if (!care &&
        ctx.prompter.Ask(PromptKind::Confirmation,
                         "Printing the Quality Time Summary report will use a lot of ink\n\r\n\rAre you "
                         "sure you want to continue?",
                         BtnYes | BtnCancel) != BtnYes) {
        ctx.prompter.Show(PromptKind::Information, "Okay, maybe later");
        return;
    }
    const QImage picture = CaptureForm(window);
    PrintRequest request;
    request.JobTitle = care ? "Printing Care Time Summary Form" : "Printing Quality Time Summary Form";
    // The care form limits the page range to its single page.
    request.SinglePageRange = care;
    request.PdfName = ReportPdfName(client, care ? "Care Time Summary Form" : "Quality Time Summary Form");
    const PrintTarget target = print.ChoosePrintTarget(printer, request);
    if (target == PrintTarget::Cancelled)
        return;
    if (target == PrintTarget::ImageFiles) {
        if (!ChooseImageDestination(ctx, pictures, formats))
            return;
        // The bitmap flag alone decides, so a format dialog closed without OK still saves JPEG.
        const ImageFormat format = FormatOrJpeg(ctx.state);
        const std::string name = care ? CareFormImageName(ctx.state.ClientName, format)
                                      : QualityFormImageName(ctx.state.ClientName, format);
        const std::filesystem::path file = ImagePath(ctx.ClientFolder, name);
        if (!SavePageImage(picture, file, format, kReportJpegQuality)) {
            ctx.prompter.Show(PromptKind::Error, ImageWriteError(PathText(file)));
            return;
        }
        ctx.prompter.Show(PromptKind::Information,
                          std::string(care ? "Parental Care Time Form has been saved to file\n\r"
                                           : "Parental Quality Time Form has been saved to file\n\r") +
                              PathText(file));
        return;
    }
    // The document name is set only on the printing path.
    printer.setDocName(ToQt(request.JobTitle));
    PrintJob job(printer, ctx.prompter);
    QPainter painter;
    if (!job.Begin(painter))
        return;
    const QRect area = PrintableArea(printer);
    // Device() is the PDF writer when printing to a file; it was given the printer's resolution,
    // so the box measures the same either way.
    const PrintBox box =
        PrintFormBox(area.width(), area.height(), job.Device().logicalDpiX(), job.Device().logicalDpiY());
    painter.drawImage(QRect(box.X, box.Y, box.Width, box.Height), picture);
    // End shows its own error message, so its result is not used here.
    job.End(painter);
}

void AddSummaryHeading(QVBoxLayout* layout, QWidget* parent, const QString& text)
{
    auto* heading = new QLabel(text, parent);
    QFont big = heading->font();
    // Four points larger than the label's default font, bold and centred.
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
}

QLabel* NamedLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

int PreviewWidth(const QWidget& window)
{
    // 40 pixels narrower than the available screen width; 1000 when the widget has no screen.
    return window.screen() ? window.screen()->availableGeometry().width() - 40 : 1000;
}

PreviewBody AddPreviewBody(QDialog& dialog, const QString& buttonText, bool followImage)
{
    PreviewBody body{};
    auto* outer = new QVBoxLayout(&dialog);
    body.Scroller = new QScrollArea(&dialog);
    // With followImage the content follows the scroll area's size; otherwise it keeps its own size
    // and scrolls.
    body.Scroller->setWidgetResizable(followImage);
    body.Content = new QWidget(body.Scroller);
    auto* column = new QVBoxLayout(body.Content);
    body.Image = new QLabel(body.Content);
    column->addWidget(body.Image);
    body.ContinueBtn = new QPushButton(buttonText, body.Content);
    body.ContinueBtn->setObjectName(QStringLiteral("ContinueBtn"));
    column->addSpacing(12);
    column->addWidget(body.ContinueBtn, 0, Qt::AlignHCenter);
    column->addSpacing(25);
    outer->addWidget(body.Scroller);
    return body;
}

int PreviewPageHeight(int width)
{
    // Width 1000 gives 1369, rounded down to a multiple of 88: 1320.
    return (width * 100 / 73) / 88 * 88;
}

void SizePreview(QDialog& dialog, int width)
{
    // The dialog's height is capped at 900 pixels.
    dialog.resize(width + 40, std::min(PreviewPageHeight(width) + 100, 900));
}

PrintTarget ChooseSummaryTarget(AppContext& ctx, PrintSetup& print, QPrinter& printer,
                                const PrintRequest& request)
{
    const PrintTarget target = print.ChoosePrintTarget(printer, request);
    if (target == PrintTarget::Cancelled)
        return target;
    // The flags are cleared only after acceptance, so ChosenFormat later sees only this run's
    // format choice.
    ClearFormatChoice(ctx.state);
    // Portrait is forced after the dialog, whatever orientation was picked in it.
    printer.setPageOrientation(QPageLayout::Portrait);
    return target;
}

std::optional<ImageFormat> ChooseSummaryImages(AppContext& ctx, FileChooser& pictures,
                                               GraphicFormatChooser& formats)
{
    if (!ChooseImageDestination(ctx, pictures, formats))
        return std::nullopt;
    // Nullopt either when the picture dialog was cancelled or when the format dialog was closed
    // without OK.
    return ChosenFormat(ctx.state);
}

bool PrintSummaryPages(AppContext& ctx, QPrinter& printer,
                       const std::function<void(QPainter&, QPagedPaintDevice&)>& paint)
{
    printer.setDocName(ToQt("Calendar " + ctx.state.ClientName));
    PrintJob job(printer, ctx.prompter);
    QPainter painter;
    if (!job.Begin(painter))
        return false;
    // The callback paints on Device(), the printer or the in-memory PDF, and End's result becomes
    // the return value.
    paint(painter, job.Device());
    return job.End(painter);
}

} // namespace hs
