/*
 * Builds the calendar's .csv export in memory and saves it. CalendarCsv writes a header line and
 * then one line for each selected day. Each field is added in the same order as its header, with
 * Quoted and Number appending straight into a single output string. Times go through CsvTimeValue
 * or CsvClockTime, depending on the ClockTimes box. SaveCalendarCsv checks the separator first,
 * then asks for the file, and only then builds and writes the text.
 */
#include "csv_export.h"

#include "core/file_commands.h"
#include "export_file.h"

#include <charconv>

namespace hs {

namespace {

// Appends a field wrapped in double quotes, preceded by the separator unless it opens the line;
// the text goes in as it stands.
void Quoted(std::string& line, char separator, std::string_view text, bool first = false)
{
    if (!first)
        line += separator;
    line += '"';
    line += text;
    line += '"';
}

// The decimal digits of a number, without a temporary string: the file has a line for every day.
class Digits
{
public:
    // to_chars writes into the buffer, and the length is the distance to where it stopped. Twelve
    // chars hold the eleven of the most negative 32-bit int.
    explicit Digits(int value)
        : size_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_))
    {
    }
    // The view points into this object, so it must not outlive the Digits temporary. Each use here
    // consumes it within the same full expression.
    operator std::string_view() const { return {digits_, size_}; }

private:
    char digits_[12];
    std::size_t size_;
};

// Numeric fields are written without quotes, unlike the fields written by Quoted.
void Number(std::string& line, char separator, int value)
{
    line += separator;
    line += Digits(value);
}

std::string_view ReasonField(std::string_view reason)
{
    // A reason that is a single blank is the file's way of saying "none".
    if (reason == " ")
        return {};
    return reason;
}

} // namespace

std::optional<char> CsvSeparator(CsvSeparatorChoice choice, std::string_view custom)
{
    // Comma and semicolon return at once; Custom, and any value outside the enum, fall through to
    // the custom text check.
    switch (choice) {
    case CsvSeparatorChoice::Comma:
        return ',';
    case CsvSeparatorChoice::Semicolon:
        return ';';
    case CsvSeparatorChoice::Custom:
        break;
    }
    // Only the first character of the custom text counts: "|" gives '|', while " |" gives nullopt.
    if (custom.empty() || custom.front() == ' ' || custom.front() == '\0')
        return std::nullopt;
    return custom.front();
}

int CsvTimeValue(std::string_view timeText, bool carriesMark)
{
    if (!carriesMark)
        return -1;
    if (IsNoTime(timeText))
        return 0;
    // For example, 19:30 is 1170 minutes: 1170 / 60 = 19, times 100 is 1900, and adding 1170 % 60
    // = 30 gives 1930.
    const int minutes = TimeTextToMinutes(timeText);
    return minutes / 60 * 100 + minutes % 60;
}

std::string CsvClockTime(std::string_view timeText, bool carriesMark)
{
    if (!carriesMark || IsNoTime(timeText))
        return {};
    const int minutes = TimeTextToMinutes(timeText);
    // Each digit is built by hand. For 1170 minutes: 1170 / 600 = 1, 1170 / 60 % 10 = 9, 1170 % 60
    // / 10 = 3 and 1170 % 10 = 0, giving "19:30".
    const char text[] = {static_cast<char>('0' + minutes / 600), static_cast<char>('0' + minutes / 60 % 10), ':',
                         static_cast<char>('0' + minutes % 60 / 10), static_cast<char>('0' + minutes % 10)};
    return std::string(text, sizeof text);
}

CsvOutput CalendarCsv(const CalendarState& state, const CsvColumns& c, char s)
{
    // A column counts only when both its own box and its kind's master box are ticked. The header
    // and the day lines test the same flags, so their fields line up.
    const bool onReason = c.Overnights && c.OvernightReason;
    const bool onStart = c.Overnights && c.OvernightStart;
    const bool onEnd = c.Overnights && c.OvernightEnd;
    const bool dvReason = c.DayVisits && c.DayVisitReason;
    const bool dvStart = c.DayVisits && c.DayVisitStart;
    const bool dvEnd = c.DayVisits && c.DayVisitEnd;
    // Without the option the numbers stay exactly as other programs have always read them.
    const auto time = [&](std::string& line, std::string_view text, bool carries) {
        if (c.ClockTimes)
            Quoted(line, s, CsvClockTime(text, carries));
        else
            Number(line, s, CsvTimeValue(text, carries));
    };

    CsvOutput out;
    // Every line is written straight into the file's bytes.
    std::string& line = out.Bytes;
    Quoted(line, s, "Year", true);
    Quoted(line, s, "Month");
    Quoted(line, s, "Day");
    if (c.WeekDay)
        Quoted(line, s, "Day of Week");
    if (onReason)
        Quoted(line, s, "Overnight Stay Reason");
    if (onStart)
        Quoted(line, s, "Overnight Stay Pickup Time");
    if (onEnd)
        Quoted(line, s, "Overnight Stay Dropoff Time");
    if (dvReason)
        Quoted(line, s, "Day Visit Reason");
    if (dvStart)
        Quoted(line, s, "Day Visit Pickup Time");
    if (dvEnd)
        Quoted(line, s, "Day Visit Dropoff Time");
    out.Bytes += "\r\n";
    out.Lines = 1;

    // A day is written when All days is ticked, or when it has a mark whose kind is exported. The
    // year comes from state.YearOf with the day's index.
    for (std::size_t i = 0; i < state.DayEntryList.size(); ++i) {
        const TDayEntry& d = state.DayEntryList[i];
        // A day carries a mark when its flag is set; remarks are written like counted marks.
        if (!(c.AllDays || (d.Overnight && c.Overnights) || (d.DayVisit && c.DayVisits)))
            continue;
        Quoted(line, s, Digits(state.YearOf(i)), true);
        Quoted(line, s, d.Month);
        Quoted(line, s, Digits(d.Day));
        if (c.WeekDay)
            Quoted(line, s, UpperCase(d.Weekday));
        if (onReason)
            Quoted(line, s, ReasonField(d.OvernightReason));
        if (onStart)
            time(line, d.OvernightStart, d.Overnight);
        if (onEnd)
            time(line, d.OvernightEnd, d.Overnight);
        if (dvReason)
            Quoted(line, s, ReasonField(d.DayVisitReason));
        if (dvStart)
            time(line, d.DayVisitStart, d.DayVisit);
        if (dvEnd)
            time(line, d.DayVisitEnd, d.DayVisit);
        // CR LF ends every line, header included, and Lines counts each one.
        out.Bytes += "\r\n";
        ++out.Lines;
    }
    return out;
}

CsvSaveResult SaveCalendarCsv(AppContext& ctx, FileChooser& chooser, const CsvColumns& columns,
                              CsvSeparatorChoice choice, std::string_view custom)
{
    // A bad separator stops here, before any file dialog opens.
    const std::optional<char> separator = CsvSeparator(choice, custom);
    if (!separator) {
        ctx.prompter.Show(PromptKind::Error, kCsvSeparatorError);
        return CsvSaveResult::BadSeparator;
    }
    FileChoice file;
    file.Title = std::string(kCsvSaveTitle);
    file.Filter = std::string(kCsvFilter);
    file.DefaultExtension = "csv";
    file.ConfirmOverwrite = true;
    file.Folder = ctx.ClientFolder;
    // The offered name comes from SaveNames for "csv" and this client, and the chosen name is
    // stored back after the choice.
    file.FileName = ctx.SaveNames.Propose("csv", ctx.state.ClientName, ctx.state.ClientName);
    const std::optional<std::filesystem::path> chosen = chooser.ChooseSaveFile(file);
    if (!chosen)
        return CsvSaveResult::Cancelled;
    // The folder and name are remembered as soon as a file is chosen and before writing, so they
    // are kept even if the write fails.
    RememberClientFolder(ctx, *chosen);
    ctx.SaveNames.Remember("csv", ctx.state.ClientName, chosen->filename().string());
    const CsvOutput csv = CalendarCsv(ctx.state, columns, *separator);
    // A returned error is shown together with the path, and the result reports WriteFailed.
    if (const auto error = WriteExportFile(*chosen, csv.Bytes)) {
        ctx.prompter.Show(PromptKind::Error, ExportWriteFailedText(*chosen, *error));
        return CsvSaveResult::WriteFailed;
    }
    return CsvSaveResult::Written;
}

} // namespace hs
