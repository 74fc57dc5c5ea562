#pragma once

#include "reports/report_printing.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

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

    hs::PrintTarget ChoosePrintTarget(QPrinter& printer, const hs::PrintRequest& request) override
    {
        requests.push_back(request);
        presetRange = {printer.fromPage(), printer.toPage()};
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setFromTo(from, to);
        return target;
    }
};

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
