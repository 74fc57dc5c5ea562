#pragma once

#include "core/prompter.h"
#include "reports/table_page_painter.h"

#include <functional>
#include <string>

namespace hs::cli {

// Writes a report laid out in pages (methods, comparison): one PDF file at `out`, or one image per page in
// the folder `out` named by `name` (PNG takes the bitmap name with ".png"). Prints the files as JSON and
// returns the exit status.
int WriteLayoutReport(const std::string& out, const std::string& format, const std::string& title,
                      const PageLayouts& pages, const std::function<std::string(int, ImageFormat)>& name,
                      Prompter& prompter);

} // namespace hs::cli
