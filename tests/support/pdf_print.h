#pragma once

#include "reports/report_printing.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>

#include <utility>
#include <vector>

// The print dialog confirmed with a page range; the printer writes a PDF file.
struct PdfPrintSetup final : hs::PrintSetup
{
    QString file;
    int from = 0;
    int to = 0;
    hs::PrintTarget target = hs::PrintTarget::Printer;
    std::vector<hs::PrintRequest> requests;
    std::pair<int, int> presetRange;
    // The run's choices, applied and kept as the real print dialog does; none: the printer as it comes.
    hs::PrintChoices* choices = nullptr;

    hs::PrintTarget ChoosePrintTarget(QPrinter& printer, const hs::PrintRequest& request) override
    {
        requests.push_back(request);
        presetRange = {printer.fromPage(), printer.toPage()};
        if (choices)
            choices->ApplyTo(printer, {}, hs::PdfNameOf(request), true);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setFromTo(from, to);
        if (choices)
            choices->TakeFrom(printer, hs::PdfNameOf(request));
        return target;
    }
};

// The page boxes of a PDF file written by Qt, one per page, in points: "612 792" and so on.
inline QStringList PdfPageBoxes(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList boxes;
    QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 (\\d+)(?:\\.0+)? (\\d+)(?:\\.0+)?\\]"));
    for (const QRegularExpressionMatch& m : box.globalMatch(QString::fromLatin1(f.readAll())))
        boxes << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    return boxes;
}

// The page count of a PDF file written by Qt; -1 when it cannot be read.
inline int PdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("/Type /Pages\\s.*?/Count (\\d+)"),
                                                         QRegularExpression::DotMatchesEverythingOption)
                                          .match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
