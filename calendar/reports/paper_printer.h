#pragma once

#include "reports/paper.h"

#include <QPageSize>

namespace hs {

QPageSize PageSizeOf(Paper paper);

// The paper of every printout and PDF until the user chooses another: the default printer's, else the
// locale's (LC_PAPER).
QPageSize DefaultPageSize();

} // namespace hs
