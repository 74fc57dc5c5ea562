/*
 * Shared pieces of saving report pages as images: the Bitmap/JPEG choice kept as two flags in
 * CalendarState, the file names of every report, the proposed PDF names, the overwrite and error
 * texts, the "Print Form" box arithmetic and JPEG encoding with libjpeg into memory. It also shows
 * the two orders of the picture save dialog and the format dialog. ImagePath and WriteImageBytes
 * place a built name in the client folder and replace the file atomically.
 */
#include "reports/report_images.h"

#include "core/file_commands.h"
#include "core/atomic_file.h"
#include "core/windows1252.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace hs {

// Only BitmapChosen is read, so neither flag set, as after the format dialog was closed, still
// gives JPEG.
ImageFormat FormatOrJpeg(const CalendarState& state)
{
    return state.BitmapChosen ? ImageFormat::Bitmap : ImageFormat::Jpeg;
}

// Bitmap wins when both flags are set.
std::optional<ImageFormat> ChosenFormat(const CalendarState& state)
{
    if (state.BitmapChosen)
        return ImageFormat::Bitmap;
    if (state.JpegChosen)
        return ImageFormat::Jpeg;
    return std::nullopt;
}

void ClearFormatChoice(CalendarState& state)
{
    state.BitmapChosen = false;
    state.JpegChosen = false;
}

namespace {

const char* Extension(ImageFormat f)
{
    return f == ImageFormat::Bitmap ? ".bmp" : ".jpg";
}

std::string Two(int n)
{
    // Pads to two digits: 7 gives "07", 12 stays "12".
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

std::string HourlyImageName(std::string_view client, int page, ImageFormat format)
{
    // "Smith", page 2, JPEG gives "Smith_02_DistRpt.jpg".
    return std::string(client) + "_0" + std::to_string(page) + "_" + "DistRpt" + Extension(format);
}

std::string CareTimeImageName(std::string_view client, CareTimePeriod period, ImageFormat format)
{
    const char* which = period == CareTimePeriod::FirstYear    ? "Yr1"
                        : period == CareTimePeriod::SecondYear ? "Yr2"
                                                               : "Yrs1&2";
    return std::string(client) + "_CareTime" + which + Extension(format);
}

std::string QualityTimeImageName(std::string_view client, int page, ImageFormat format)
{
    return std::string(client) + "_QualTime_" + std::to_string(page) + Extension(format);
}

std::string CareFormImageName(std::string_view client, ImageFormat format)
{
    // These suffixes differ in case by format and do not come from Extension.
    return std::string(client) +
           (format == ImageFormat::Bitmap ? "_caretime_form.bmp" : "_CareTime_Form.jpg");
}

std::string QualityFormImageName(std::string_view client, ImageFormat format)
{
    return std::string(client) + (format == ImageFormat::Bitmap ? "_qualtime_pie.bmp" : "_qualTime_pie.jpg");
}

std::string OnePageCalendarImageName(std::string_view client, int page, ImageFormat format)
{
    // Page 1 gives "_1st OnePageCal"; every other page gives "_2nd OnePageCal".
    return std::string(client) + (page == 1 ? "_1st OnePageCal" : "_2nd OnePageCal") + Extension(format);
}

std::string MonthPageImageName(std::string_view client, int page, std::string_view monthName,
                               ImageFormat format)
{
    // Page 3 of "March" gives "Smith_03_March.jpg".
    return std::string(client) + "_" + Two(page) + "_" + std::string(monthName) + Extension(format);
}

std::string OvernightListingImageName(std::string_view client, int page, ImageFormat format)
{
    return std::string(client) + "_0" + std::to_string(page) + "_ONText_0" + Extension(format);
}

std::string DayVisitListingImageName(std::string_view client, int page, ImageFormat format)
{
    return std::string(client) + "_0" + std::to_string(page) + "_DVText_0" + Extension(format);
}

std::string_view PeriodName(CareTimePeriod period)
{
    return period == CareTimePeriod::FirstYear    ? "First Year"
           : period == CareTimePeriod::SecondYear ? "Second Year"
                                                  : "Both Years";
}

std::string ReportPdfName(std::string_view client, std::string_view report, std::string_view period)
{
    // An empty client becomes "No Name", e.g. "No Name - Hourly Distribution.pdf".
    std::string name = std::string(client.empty() ? std::string_view("No Name") : client) + " - " +
                       std::string(report);
    if (!period.empty())
        name += ", " + std::string(period);
    // Separators are replaced anywhere in the name, including in the report and period text.
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return name + ".pdf";
}

bool AsksBeforeOverwrite(ImageReport report)
{
    return report == ImageReport::CalendarPages;
}

std::string OverwriteQuestion(std::string_view path)
{
    return "File " + std::string(path) + " already exists!" + "\n" + "\r" + "Overwrite?";
}

std::string ImageWriteError(std::string_view path)
{
    return "Error!  Could not create file named\n\r" + std::string(path);
}

PrintBox PrintFormBox(int hr, int vr, int dx, int dy)
{
    // The height is computed in integer pixels (dy * 478 / 100 truncates) before turning into a
    // double; the width stays exact.
    double w = 7.0 * dx;
    double h = static_cast<double>(dy * 478 / 100);
    // Shrinks only when a side overflows, using the factor of the tighter axis so both fit with
    // the aspect kept. Example: dx = dy = 300 on 1800 x 1000 gives 2100 x 1434; 1.434 > 1.167, so
    // the factor is 1000 / 1434, the box becomes 1464 x 1000 and sits at X = 168, Y = 0.
    if (hr < w || vr < h) {
        const double factor = h / vr > w / hr ? vr / h : hr / w;
        // Rounded to the nearest integer, halves to the even one (the default rounding mode).
        w = std::nearbyint(w * factor);
        h = std::nearbyint(h * factor);
    }
    PrintBox box;
    box.Width = static_cast<int>(w);
    box.Height = static_cast<int>(h);
    // Centred; when the box fits unscaled, 600 dpi on 4800 x 6000 gives 4200 x 2868 at X = 300, Y
    // = 1566.
    box.X = (hr - box.Width) / 2;
    box.Y = (vr - box.Height) / 2;
    return box;
}

namespace {

struct JpegError
{
    // The manager is the first member, so the jpeg_error_mgr pointer libjpeg keeps can be cast
    // back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr info)
{
    // libjpeg's error_exit must not return; this jumps back to the setjmp in EncodeJpeg instead of
    // letting the library end the process.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped.
void JpegQuiet(j_common_ptr, int) {}

} // namespace

std::optional<std::string> EncodeJpeg(const unsigned char* rgb, int width, int height, std::size_t stride,
                                      int quality)
{
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegQuiet;
    // jpeg_mem_dest allocates the output with malloc and updates buffer and size; the caller frees
    // it on both paths.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // setjmp gives 0 on the way in and nonzero after JpegFail, which releases the encoder and any
    // partial output.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour fields must be set before it.
    jpeg_set_defaults(&info);
    // TRUE limits the quantization tables to baseline values.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Each row starts stride bytes after the previous one; libjpeg takes non-const rows but
        // only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the libjpeg buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::filesystem::path ImagePath(const std::filesystem::path& folder, std::string_view name)
{
    // A name never reaches outside the folder.
    std::string safe(name);
    for (char& c : safe) {
        if (c == '/' || c == '\\')
            c = '_';
    }
    // The name is Windows-1252 text, converted to UTF-8 for the file system path.
    return folder / std::filesystem::path(Windows1252KeptToUtf8(safe));
}

bool WriteImageBytes(const std::filesystem::path& file, std::string_view bytes)
{
    // Only success is reported; the reason of a failed write is dropped.
    return WriteFileAtomically(file, bytes).ok;
}

FileChoice PictureSaveChoice(const std::filesystem::path& clientFolder)
{
    FileChoice choice;
    choice.Title = "Save Picture As";
    choice.Folder = clientFolder;
    choice.FileName = std::string(kAutoNamesFileName);
    choice.Filter = "Images (*.jpg;*.bmp)|*.jpg;*.bmp|JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp";
    return choice;
}

bool ChooseImageDestination(AppContext& ctx, FileChooser& pictures, GraphicFormatChooser& formats)
{
    // The picture dialog comes first; cancelling it returns false without showing the format
    // dialog.
    const std::optional<std::filesystem::path> chosen =
        pictures.ChooseSaveFile(PictureSaveChoice(ctx.ClientFolder));
    if (!chosen)
        return false;
    RememberClientFolder(ctx, *chosen);
    // The format dialog's result is not checked here; callers read the flags it sets.
    formats.ShowGraphicFormat(ctx.state);
    return true;
}

bool ChooseFormatThenDestination(AppContext& ctx, FileChooser& pictures, GraphicFormatChooser& formats)
{
    // The format dialog is shown even if the picture dialog is then cancelled.
    formats.ShowGraphicFormat(ctx.state);
    const std::optional<std::filesystem::path> chosen =
        pictures.ChooseSaveFile(PictureSaveChoice(ctx.ClientFolder));
    if (!chosen)
        return false;
    RememberClientFolder(ctx, *chosen);
    return true;
}

} // namespace hs
