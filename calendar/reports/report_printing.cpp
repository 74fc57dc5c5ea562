#include "reports/report_printing.h"

#include "core/lifecycle.h"
#include "platform/text_codec.h"
#include "reports/report_image_files.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace hs {

PrintTarget QtPrintSetup::ChoosePrintTarget(QPrinter& printer, const PrintRequest& request)
{
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("Print"));
    QCheckBox* toFile = nullptr;
    if (request.OfferImageFiles) {
        auto* tab = new QWidget;
        tab->setWindowTitle(QStringLiteral("Print to File"));
        auto* layout = new QVBoxLayout(tab);
        toFile = new QCheckBox(ToQt(request.ImageFilesText), tab);
        toFile->setObjectName(QStringLiteral("PrintToFile"));
        layout->addWidget(toFile);
        layout->addStretch();
        dialog.setOptionTabs({tab});
    }
    if (request.SinglePageRange) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, 1);
    }
    if (request.MaxPage > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(request.MinPage, request.MaxPage);
        if (printer.fromPage() > 0)
            dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    if (dialog.exec() != QDialog::Accepted)
        return PrintTarget::Cancelled;
    return toFile != nullptr && toFile->isChecked() ? PrintTarget::ImageFiles : PrintTarget::Printer;
}

QRect PrintableArea(const QPrinter& printer)
{
    return printer.pageLayout().paintRectPixels(printer.resolution());
}

QImage CaptureForm(QWidget& window)
{
    QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(window.palette().color(window.backgroundRole()));
    window.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture.convertToFormat(QImage::Format_RGB888);
}

void PrintForm(QWidget& window, FormKind kind, AppContext& ctx, QPrinter& printer, PrintSetup& print,
               FileChooser& pictures, GraphicFormatChooser& formats)
{
    const bool care = kind == FormKind::CareTime;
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
    request.SinglePageRange = care;
    const PrintTarget target = print.ChoosePrintTarget(printer, request);
    if (target == PrintTarget::Cancelled)
        return;
    if (target == PrintTarget::ImageFiles) {
        if (!ChooseImageDestination(ctx, pictures, formats))
            return;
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
    printer.setDocName(ToQt(request.JobTitle));
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect area = PrintableArea(printer);
    const PrintBox box =
        PrintFormBox(area.width(), area.height(), printer.logicalDpiX(), printer.logicalDpiY());
    painter.drawImage(QRect(box.X, box.Y, box.Width, box.Height), picture);
    painter.end();
}

void AddSummaryHeading(QVBoxLayout* layout, QWidget* parent, const QString& text)
{
    auto* heading = new QLabel(text, parent);
    QFont big = heading->font();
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
    return window.screen() ? window.screen()->availableGeometry().width() - 40 : 1000;
}

} // namespace hs
