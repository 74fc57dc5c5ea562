/*
 * Shows the parental care time summary of one period and drives its preview and printing. Each
 * time the dialog is shown or a period button is clicked, Compute recounts the calendar, runs a
 * fresh hourly distribution and keeps the resulting figures. The preview and print paths then read
 * those figures back. Both paths check the parent names and the presence of marks first. Printing
 * then goes to image files, or to a printer with an optional switch to default colours.
 * TPreviewCare paints the page into an image once, and ShowCareTimeReport runs the opening checks
 * before showing the summary modally.
 */
#include "reports/care_time_window.h"

#include "core/lifecycle.h"
#include "platform/text_codec.h"
#include "reports/hourly_page.h"
#include "reports/pie_page_painter.h"
#include "reports/pie_report_opening.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace hs {

TPrintCareTime::TPrintCareTime(AppContext& ctx, HourlyReportServices& services, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services), printer_(QPrinter::HighResolution)
{
    setWindowTitle(QStringLiteral("Check before Printing"));
    ClearFormatChoice(ctx_.state);
    auto* outer = new QVBoxLayout(this);
    AddSummaryHeading(outer, this, QStringLiteral("Parental Care Time Summary"));
    YearLabel = NamedLabel(this, "YearLabel");
    YearLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(YearLabel);

    auto* periods = new QHBoxLayout;
    FirstYearBtn = new QRadioButton(QStringLiteral("First Year"), this);
    SecondYearBtn = new QRadioButton(QStringLiteral("Second Year"), this);
    BothYearsBtn = new QRadioButton(QStringLiteral("Both Years"), this);
    for (QRadioButton* b : {FirstYearBtn, SecondYearBtn, BothYearsBtn}) {
        periods->addWidget(b);
        // Any period click recomputes first, so preview and print act on figures of the selected
        // period, and only then enables both buttons.
        connect(b, &QRadioButton::clicked, this, [this] {
            Compute();
            PreviewBtn->setEnabled(true);
            PrintBtn->setEnabled(true);
        });
    }
    outer->addLayout(periods);

    auto* panels = new QHBoxLayout;
    auto* cust = new QGroupBox(this);
    auto* custGrid = new QGridLayout(cust);
    CustodialParentNameLbl = NamedLabel(cust, "CustodialParentNameLbl");
    CustSubTotalTime = NamedLabel(cust, "CustSubTotalTime");
    CustTotCare = NamedLabel(cust, "CustTotCare");
    CustCareTime = NamedLabel(cust, "CustCareTime");
    // Each pair puts a caption in column 0 and its value label in column 1 of the next grid row.
    const std::pair<const char*, QLabel*> custRows[] = {{"Custodial Parent:  ", CustodialParentNameLbl},
                                                        {"Total Time:", CustSubTotalTime},
                                                        {"Total Care Time:", CustTotCare},
                                                        {"Care Time:", CustCareTime}};
    int row = 0;
    for (const auto& [caption, value] : custRows) {
        custGrid->addWidget(new QLabel(QString::fromLatin1(caption), cust), row, 0);
        custGrid->addWidget(value, row++, 1);
    }
    auto* nonCust = new QGroupBox(this);
    auto* nonCustGrid = new QGridLayout(nonCust);
    NonCustodialParentNameLbl = NamedLabel(nonCust, "NonCustodialParentNameLbl");
    TotalOvrNiteStays = NamedLabel(nonCust, "TotalOvrNiteStays");
    TotalOvrNiteTime = NamedLabel(nonCust, "TotalOvrNiteTime");
    TotalDayVisits = NamedLabel(nonCust, "TotalDayVisits");
    TotalDayVisitTime = NamedLabel(nonCust, "TotalDayVisitTime");
    NonCustTotalTime = NamedLabel(nonCust, "NonCustTotalTime");
    NonCustTotCare = NamedLabel(nonCust, "NonCustTotCare");
    NonCustCareTime = NamedLabel(nonCust, "NonCustCareTime");
    const std::pair<const char*, QLabel*> nonCustRows[] = {
        {"Non-Custodial Parent:  ", NonCustodialParentNameLbl},
        {"Total Number of Overnight Stays:", TotalOvrNiteStays},
        {"Total Overnight Stay Time:", TotalOvrNiteTime},
        {"Total Number of Day Visits:", TotalDayVisits},
        {"Total Day Visit Time:", TotalDayVisitTime},
        {"Total Time:", NonCustTotalTime},
        {"Total Care Time:", NonCustTotCare},
        {"Care Time:", NonCustCareTime}};
    row = 0;
    for (const auto& [caption, value] : nonCustRows) {
        nonCustGrid->addWidget(new QLabel(QString::fromLatin1(caption), nonCust), row, 0);
        nonCustGrid->addWidget(value, row++, 1);
    }
    panels->addWidget(cust);
    panels->addWidget(nonCust);
    outer->addLayout(panels);

    auto* buttons = new QHBoxLayout;
    PreviewBtn = new QPushButton(QStringLiteral("&Preview Care Time Report"), this);
    PrintBtn = new QPushButton(QStringLiteral("P&rint Care Time Report"), this);
    PrintFormBtn = new QPushButton(QStringLiteral("Print &Form"), this);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {PreviewBtn, PrintBtn, PrintFormBtn, CloseBtn})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(PreviewBtn, &QPushButton::clicked, this, &TPrintCareTime::PreviewClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TPrintCareTime::PrintClick);
    connect(PrintFormBtn, &QPushButton::clicked, this, &TPrintCareTime::PrintFormClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

CareTimePeriod TPrintCareTime::Period() const
{
    // Anything other than the first or second year reads as both years, including no button
    // checked.
    if (FirstYearBtn->isChecked())
        return CareTimePeriod::FirstYear;
    if (SecondYearBtn->isChecked())
        return CareTimePeriod::SecondYear;
    return CareTimePeriod::BothYears;
}

void TPrintCareTime::showEvent(QShowEvent* event)
{
    // With no period chosen yet, both years are checked; a choice made earlier in the run is left
    // as it was.
    if (!FirstYearBtn->isChecked() && !SecondYearBtn->isChecked() && !BothYearsBtn->isChecked())
        BothYearsBtn->setChecked(true);
    // Recomputing on every show picks up calendar changes made while the dialog was hidden.
    Compute();
    QDialog::showEvent(event);
}

void TPrintCareTime::Compute()
{
    CalendarState& s = ctx_.state;
    // Totals are recounted before the hourly run so that the counters' day counts read by
    // ComputeCareTime match the calendar.
    s.RecountTotals();
    HourlyDistribution d(s);
    d.RunScreen();
    const CareTimePeriod period = Period();
    // figures_ is kept for ReadyToDraw and for the later preview and print input, so those see the
    // state of the last Compute, not of the click.
    figures_ = ComputeCareTime(d, s.Counters, period);
    const CareTimeLabels l = CareLabels(s, figures_, period);
    // Pairs each label with its text so one loop fills them all; a label left out here would keep
    // its old text.
    const std::pair<QLabel*, const std::string*> texts[] = {
        {YearLabel, &l.YearLabel},
        {CustodialParentNameLbl, &l.CustodialParentNameLbl},
        {NonCustodialParentNameLbl, &l.NonCustodialParentNameLbl},
        {TotalOvrNiteStays, &l.TotalOvrNiteStays},
        {TotalOvrNiteTime, &l.TotalOvrNiteTime},
        {TotalDayVisits, &l.TotalDayVisits},
        {TotalDayVisitTime, &l.TotalDayVisitTime},
        {NonCustTotalTime, &l.NonCustTotalTime},
        {NonCustTotCare, &l.NonCustTotCare},
        {NonCustCareTime, &l.NonCustCareTime},
        {CustSubTotalTime, &l.CustSubTotalTime},
        {CustTotCare, &l.CustTotCare},
        {CustCareTime, &l.CustCareTime}};
    for (const auto& [label, text] : texts)
        label->setText(ToQt(*text));
}

bool TPrintCareTime::ReadyToDraw(bool printing)
{
    // Parent names are checked before marks, so when both are missing only the names message
    // shows.
    if (!ParentNamesSet(ctx_.state.Prefs, ctx_.prompter))
        return false;
    if (!figures_.HasMarks()) {
        ctx_.prompter.Show(PromptKind::Error, EmptyCarePeriodMessage(printing));
        return false;
    }
    return true;
}

void TPrintCareTime::PreviewClick()
{
    if (!ReadyToDraw(false))
        return;
    // The preview builds its input with the last flag true and the print path with false; both
    // stamp the generated line with the current time from the services.
    TPreviewCare preview(CarePageInputOf(ctx_.state, figures_, Period(), GeneratedLine(services_.Now()), true),
                         PreviewWidth(*this), this);
    preview.exec();
}

void TPrintCareTime::PrintClick()
{
    if (!ReadyToDraw(true))
        return;
    PrintRequest request;
    request.JobTitle = "Calendar " + ctx_.state.ClientName;
    request.PdfName = ReportPdfName(ctx_.state.ClientName, "Care Time", PeriodName(Period()));
    request.SinglePageRange = true;
    // The target dialog comes before any image or printer work; cancelling it leaves nothing
    // written or printed.
    const PrintTarget target = ChooseSummaryTarget(ctx_, services_.print, printer_, request);
    if (target == PrintTarget::Cancelled)
        return;
    const CareTimePeriod period = Period();
    CarePageInput input =
        CarePageInputOf(ctx_.state, figures_, period, GeneratedLine(services_.Now()), false);
    if (target == PrintTarget::ImageFiles) {
        // With no format chosen, the print ends without a message.
        const std::optional<ImageFormat> format = ChooseSummaryImages(ctx_, services_.files, services_.formats);
        if (!format)
            return;
        // On failure the path that could not be written is reported; otherwise the first written
        // path is shown.
        const PieImages saved = SaveCareImage(input, period, ctx_.ClientFolder, *format);
        if (saved.Failed)
            ctx_.prompter.Show(PromptKind::Error, ImageWriteError(PathText(*saved.Failed)));
        else
            ctx_.prompter.Show(PromptKind::Information,
                               "Parental Care Time Report has been saved to file\n\r" +
                                   PathText(saved.Written[0]));
        return;
    }
    // The colour question is asked only when the preferences differ from the default colours.
    // Declining it switches this copy of the input to default colours before painting.
    if (!UsesDefaultColours(ctx_.state.Prefs) && !services_.AskColorPrinter())
        UseDefaultColours(input);
    PrintSummaryPages(ctx_, printer_, [&](QPainter& painter, QPagedPaintDevice& device) {
        PaintCareDocument(painter, device, input);
    });
}

void TPrintCareTime::PrintFormClick()
{
    PrintForm(*this, FormKind::CareTime, ctx_, printer_, services_.print, services_.files, services_.formats);
}

TPreviewCare::TPreviewCare(const CarePageInput& input, int width, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Previewing Parental Care Time Report"));
    const int height = PreviewPageHeight(width);
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        DrawCarePage(painter, width, height, input);
    }
    const PreviewBody body = AddPreviewBody(*this, QStringLiteral("OK"), false);
    Image = body.Image;
    ContinueBtn = body.ContinueBtn;
    Image->setPixmap(QPixmap::fromImage(page));
    // The content goes into the scroller only after the pixmap is set on the image label.
    body.Scroller->setWidget(body.Content);
    connect(ContinueBtn, &QPushButton::clicked, this, &QDialog::accept);
    SizePreview(*this, width);
}

void ShowCareTimeReport(AppContext& ctx, HourlyReportServices& services, TPrintCareTime& summary)
{
    // The opening sequence may run the hourly report through this callback, under the summary's
    // parent widget.
    const auto runHourly = [&] { ShowHourlyReport(ctx, services, summary.parentWidget(), true); };
    // A false result means the opening stopped the report, and the summary is not shown.
    if (!RunPieReportOpening(ctx.state, ctx.prompter, PieReport::CareTime, runHourly))
        return;
    // The summary is reused across the run, so its period choice carries over to the next show.
    summary.exec();
}

} // namespace hs
