/*
 * Handles the report window's closing messages and the error list's log file: its name, its CR LF
 * text, saving it with a message, where each line goes on printed pages, and the font height for
 * printing.
 */
#include "reports/hourly_report.h"

#include "core/lifecycle.h"
#include "core/atomic_file.h"
#include "reports/report_images.h"

namespace hs {

// When the report was not run, only the cancel message is shown and the state is left alone. When
// problems were found, the list opens only after a Yes and only if showErrors is set, and the
// accuracy note follows either way. FileChanged is set only when the report was stale.
void CloseHourlyReport(CalendarState& state, Prompter& prompter, bool reportRun, const HourlyDistribution& d,
                       const std::function<void()>& showErrors)
{
    if (!reportRun) {
        prompter.Show(PromptKind::Information, kHourlyCanceledMessage);
        return;
    }
    if (!d.FoundProblems()) {
        prompter.Show(PromptKind::Information, kHourlyCongratulationMessage);
        state.HourlyReportErrors = false;
    } else {
        if (prompter.Ask(PromptKind::Confirmation, kHourlyViewMessagesQuestion, BtnYes | BtnNo) == BtnYes &&
            showErrors)
            showErrors();
        prompter.Show(PromptKind::Information, kHourlyAccuracyNote);
        state.HourlyReportErrors = true;
    }
    if (state.HourlyReportStale)
        state.FileChanged = true;
    state.HourlyReportStale = false;
}

std::string HourlyImagesSavedMessage(std::string_view first, std::string_view second)
{
    return "The Hourly Distribution report has been saved as files:\n\r" + std::string(first) + "\n" + "\r" +
           std::string(second);
}

std::filesystem::path ErrorLogFileName(const std::filesystem::path& clientFolder, std::string_view client)
{
    return ImagePath(clientFolder, std::string(client) + "_DistRpt.log");
}

std::string ErrorLogText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool SaveErrorLog(const std::filesystem::path& file, const std::vector<std::string>& lines,
                  Prompter& prompter)
{
    if (!WriteFileAtomically(file, ErrorLogText(lines)).ok) {
        prompter.Show(PromptKind::Error, "Unable to save error log file as\n\r" + PathText(file));
        return false;
    }
    prompter.Show(PromptKind::Information,
                  "Hourly Distribution Errors have been saved to file\n\r" + PathText(file));
    return true;
}

// The first page starts at 4h and later pages at 5h. A line placed at or below pageHeight - 3h
// ends its page unless it is the last line. For example, h = 10 and pageHeight = 100 give y = 40,
// 50, 60, 70, and the next line goes on page 1 at y = 50.
std::vector<LogLinePlace> ErrorLogPlaces(std::size_t lines, int h, int pageHeight)
{
    std::vector<LogLinePlace> places;
    int page = 0;
    int y = 4 * h;
    for (std::size_t i = 0; i < lines; ++i) {
        places.push_back({page, y});
        if (y >= pageHeight - 3 * h && i + 1 < lines) {
            ++page;
            y = 5 * h;
        } else {
            y += h;
        }
    }
    return places;
}

// Steps down one pixel at a time from 60 and stops at 1 even when the digits still do not fit.
int ErrorLogFontHeight(int pageWidth, const std::function<int(std::string_view, int)>& measure)
{
    const std::string digits = "012345678901234567890123456789012345678901234567890123456789";
    int h = 60;
    while (h > 1 && measure(digits, h) > pageWidth / 2)
        --h;
    return h;
}

} // namespace hs
