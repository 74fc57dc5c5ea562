#pragma once

#include "reports/paper.h"

#include <QPageSize>

namespace hs {

QPageSize PageSizeOf(Paper paper);

// The paper of every printout and PDF until the user chooses another: the default printer's, else the
// locale's (its LC_PAPER data), else A4.
QPageSize DefaultPageSize();
// The locale's paper alone: the LC_PAPER data of the locale the environment names, else A4.
QPageSize LocalePageSize();

} // namespace hs
