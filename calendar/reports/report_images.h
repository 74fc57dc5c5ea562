#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

// Report pages saved as image files, shared by every report: names, format choice, JPEG encoding and the
// box arithmetic of "Print Form".

enum class ImageFormat
{
    Bitmap,
    Jpeg
};

inline constexpr int kReportJpegQuality = 90;
inline constexpr int kCalendarJpegQuality = 95;
inline constexpr int kPageImageWidth = 1200;
inline constexpr int kPageImageHeight = 1575;
inline constexpr std::string_view kAutoNamesFileName = "(Names Auto Generated)";

// The hourly report and "Print Form": bitmap when BitmapChosen is set, otherwise JPEG.
ImageFormat FormatOrJpeg(const CalendarState& state);
// Care time, quality time and calendar pages cleared both flags before asking: nothing when the format
// dialog was closed from its title bar (the run then ends without a file).
std::optional<ImageFormat> ChosenFormat(const CalendarState& state);
void ClearFormatChoice(CalendarState& state);

enum class CareTimePeriod
{
    FirstYear,
    SecondYear,
    BothYears
};

// File names in the client folder, after the client name (the file-name table).
std::string HourlyImageName(std::string_view client, int page, ImageFormat format);
std::string CareTimeImageName(std::string_view client, CareTimePeriod period, ImageFormat format);
std::string QualityTimeImageName(std::string_view client, int page, ImageFormat format);
std::string CareFormImageName(std::string_view client, ImageFormat format);
std::string QualityFormImageName(std::string_view client, ImageFormat format);
std::string OnePageCalendarImageName(std::string_view client, int page, ImageFormat format);
std::string MonthPageImageName(std::string_view client, int page, std::string_view monthName,
                               ImageFormat format);
std::string OvernightListingImageName(std::string_view client, int page, ImageFormat format);
std::string DayVisitListingImageName(std::string_view client, int page, ImageFormat format);

// "First Year", "Second Year", "Both Years".
std::string_view PeriodName(CareTimePeriod period);
// The PDF file a report's print dialog proposes: the client, the report and, for a report of a period, the
// period: "Smith - Hourly Distribution.pdf", "Smith - Parenting Time by Method, First Year.pdf". A path
// separator in it becomes "_".
std::string ReportPdfName(std::string_view client, std::string_view report, std::string_view period = {});

// Only calendar pages and listings ask before replacing an existing file.
enum class ImageReport
{
    Hourly,
    CareTime,
    QualityTime,
    CareForm,
    QualityForm,
    CalendarPages
};
bool AsksBeforeOverwrite(ImageReport report);
std::string OverwriteQuestion(std::string_view path);
// The message for an image file that could not be written.
std::string ImageWriteError(std::string_view path);

// "Print Form": the 7 x 4.78 inch box on a printable area of HR x VR pixels at DX x DY pixels per inch,
// shrunk to fit and centred.
struct PrintBox
{
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const PrintBox&) const = default;
};
PrintBox PrintFormBox(int printableWidth, int printableHeight, int dpiX, int dpiY);

// Baseline 24-bit JPEG of RGB rows; nullopt when the encoder fails.
std::optional<std::string> EncodeJpeg(const unsigned char* rgb, int width, int height, std::size_t stride,
                                      int quality);

// A file in `folder` named by Windows-1252 text (the client name and a suffix); separators in the name
// become "_".
std::filesystem::path ImagePath(const std::filesystem::path& folder, std::string_view name);

// Replaces a file atomically with the bytes; false on any error.
bool WriteImageBytes(const std::filesystem::path& file, std::string_view bytes);

// The format dialog (TSelGraphicFormat in the program, scripted in tests): OK sets the flags.
class GraphicFormatChooser
{
public:
    virtual ~GraphicFormatChooser() = default;
    virtual void ShowGraphicFormat(CalendarState& state) = 0;
};

// Choosing an image destination: the picture save dialog in the client folder with the name
// "(Names Auto Generated)"; its folder becomes the client folder and the format dialog follows. False when
// the picture dialog was cancelled.
bool ChooseImageDestination(AppContext& ctx, FileChooser& pictures, GraphicFormatChooser& formats);
// The same dialogs in the calendar's month-per-page order: format first, picture dialog second.
bool ChooseFormatThenDestination(AppContext& ctx, FileChooser& pictures, GraphicFormatChooser& formats);

// The request of the picture save dialog.
FileChoice PictureSaveChoice(const std::filesystem::path& clientFolder);

} // namespace hs
