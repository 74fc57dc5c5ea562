/*
 * Turns the Paper choices and the environment's locale into Qt page sizes. DefaultPageSize asks
 * the default printer first; if that gives no valid size it falls back to LocalePageSize.
 */
#include "reports/paper_printer.h"

#include <QPrinterInfo>

namespace hs {

QPageSize PageSizeOf(Paper paper)
{
    switch (paper) {
    case Paper::Letter:
        return QPageSize(QPageSize::Letter);
    case Paper::A4:
        return QPageSize(QPageSize::A4);
    case Paper::Legal:
        return QPageSize(QPageSize::Legal);
    }
    return QPageSize(QPageSize::A4);
}

QPageSize DefaultPageSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return LocalePageSize();
}

QPageSize LocalePageSize()
{
    if (const auto size = LocalePaper(PaperLocaleName())) {
        if (const auto paper = PaperOfSize(*size))
            return PageSizeOf(*paper);
        // A locale size that matches no known paper, such as 200 × 300 mm, is kept as a custom
        // size in millimetres.
        return QPageSize(QSizeF(size->width, size->height), QPageSize::Millimeter);
    }
    return PageSizeOf(Paper::A4);
}

} // namespace hs
