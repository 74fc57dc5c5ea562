/*
 * Checks the report-image helpers in hs against fixed expected values. It covers the file names
 * made for each report and format, which reports ask before overwriting, and how a path is built
 * from a client name. It also covers the bitmap/JPEG choice kept in CalendarState, the centred box
 * of the printed form, the header of the encoder's JPEG output, and the order in which the picture
 * dialog and the format box are shown.
 */
#include "reports/report_images.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using hs::ImageFormat;

// The expected names pin the exact spelling. Month numbers are zero-padded to two digits (1
// becomes 01, 24 stays 24), the one-page calendar uses an ordinal, and listings end in _0. The
// care and quality form names differ in letter case between bitmap and JPEG, so a change must keep
// both spellings.
TEST(ReportImages, FileNameTable)
{
    const ImageFormat B = ImageFormat::Bitmap, J = ImageFormat::Jpeg;
    const struct
    {
        std::string name, expected;
    } cases[] = {
        {hs::HourlyImageName("ClientA", 1, J), "ClientA_01_DistRpt.jpg"},
        {hs::HourlyImageName("ClientA", 2, B), "ClientA_02_DistRpt.bmp"},
        {hs::CareTimeImageName("ClientA", hs::CareTimePeriod::FirstYear, B), "ClientA_CareTimeYr1.bmp"},
        {hs::CareTimeImageName("ClientA", hs::CareTimePeriod::BothYears, J), "ClientA_CareTimeYrs1&2.jpg"},
        {hs::QualityTimeImageName("ClientA", 2, J), "ClientA_QualTime_2.jpg"},
        {hs::CareFormImageName("ClientA", B), "ClientA_caretime_form.bmp"},
        {hs::CareFormImageName("ClientA", J), "ClientA_CareTime_Form.jpg"},
        {hs::QualityFormImageName("ClientA", B), "ClientA_qualtime_pie.bmp"},
        {hs::QualityFormImageName("ClientA", J), "ClientA_qualTime_pie.jpg"},
        {hs::OnePageCalendarImageName("ClientA", 2, B), "ClientA_2nd OnePageCal.bmp"},
        {hs::MonthPageImageName("ClientA", 3, "March", J), "ClientA_03_March.jpg"},
        {hs::MonthPageImageName("ClientA", 24, "February", B), "ClientA_24_February.bmp"},
        {hs::OvernightListingImageName("ClientA", 1, B), "ClientA_01_ONText_0.bmp"},
        {hs::DayVisitListingImageName("ClientA", 2, J), "ClientA_02_DVText_0.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, c.expected);
    // Of the reports tried, only calendar pages ask before replacing a file; the question keeps
    // the \n\r order exactly.
    EXPECT_TRUE(hs::AsksBeforeOverwrite(hs::ImageReport::CalendarPages));
    EXPECT_FALSE(hs::AsksBeforeOverwrite(hs::ImageReport::Hourly));
    EXPECT_FALSE(hs::AsksBeforeOverwrite(hs::ImageReport::QualityForm));
    EXPECT_EQ(hs::OverwriteQuestion("/d/a.bmp"), "File /d/a.bmp already exists!\n\rOverwrite?");
    // A client name cannot lead outside the client folder.
    EXPECT_EQ(hs::ImagePath("/data", "../x/y_01.jpg"), std::filesystem::path("/data/.._x_y_01.jpg"));
    // A single high byte in the name comes out as two bytes in the path, so ImagePath converts
    // names through the code page rather than copying their bytes.
    EXPECT_EQ(hs::ImagePath("/data", "Ren\xE9"), std::filesystem::path("/data/Ren\xC3\xA9"));
    // A byte the code page leaves undefined keeps its own number, as the windows show the name.
    EXPECT_EQ(hs::ImagePath("/data", "\x80\x81\x9D\x9F"),
              std::filesystem::path("/data/\xE2\x82\xAC\xC2\x81\xC2\x9D\xC5\xB8"));
}

TEST(ReportImages, FormatChoiceByFlow)
{
    // A fresh state has neither flag set: FormatOrJpeg falls back to JPEG, while ChosenFormat
    // reports that nothing was chosen.
    hs::CalendarState s;
    EXPECT_EQ(hs::FormatOrJpeg(s), ImageFormat::Jpeg);
    EXPECT_EQ(hs::ChosenFormat(s), std::nullopt); // format box closed from its title bar: no file
    s.BitmapChosen = true;
    EXPECT_EQ(hs::FormatOrJpeg(s), ImageFormat::Bitmap);
    EXPECT_EQ(hs::ChosenFormat(s), ImageFormat::Bitmap);
    s.BitmapChosen = false;
    s.JpegChosen = true;
    EXPECT_EQ(hs::ChosenFormat(s), ImageFormat::Jpeg);
    hs::ClearFormatChoice(s);
    EXPECT_FALSE(s.BitmapChosen || s.JpegChosen);
}

TEST(ReportImages, PrintFormBoxFitsSevenByFourPointSevenEightInches)
{
    // Worked case: at 600 dots per inch the form is 7*600 = 4200 by 4.78*600 = 2868 dots, centred
    // on a 4800 by 6600 page at (4800-4200)/2 = 300 and (6600-2868)/2 = 1866. When a side does not
    // fit, both sides shrink by the same ratio and are rounded: 2868*3000/4200 = 2048.6 gives
    // 2049, placed at (6600-2049)/2 = 2275.
    const struct
    {
        int hr, vr, dx, dy;
        hs::PrintBox box;
    } cases[] = {
        {4800, 6600, 600, 600, {300, 1866, 4200, 2868}},
        {3000, 6600, 600, 600, {0, 2275, 3000, 2049}}, // the width is the tighter bound
        {4800, 2000, 600, 600, {935, 0, 2929, 2000}},  // the height is
        {2100, 1500, 300, 300, {0, 33, 2100, 1434}},   // 7 inches exactly: no scaling
    };
    for (const auto& c : cases)
        EXPECT_EQ(hs::PrintFormBox(c.hr, c.vr, c.dx, c.dy), c.box) << c.hr << "x" << c.vr;
}

TEST(ReportImages, JpegIsBaselineColourOfTheRequestedSize)
{
    const int w = 40, h = 30;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w * h * 3));
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 255; // red
    const auto bytes =
        hs::EncodeJpeg(rgb.data(), w, h, static_cast<std::size_t>(w * 3), hs::kReportJpegQuality);
    ASSERT_TRUE(bytes);
    const std::string& j = *bytes;
    ASSERT_GT(j.size(), 100u);
    // Every JPEG begins with the start-of-image marker.
    EXPECT_EQ(j.substr(0, 2), "\xFF\xD8");
    // After the SOF0 marker the frame header holds a two-byte length and a precision byte, then
    // height, width and the component count, hence the offsets 5, 7 and 9.
    const std::size_t sof = j.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);                // baseline
    EXPECT_EQ(j.find("\xFF\xC2"), std::string::npos); // not progressive
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(j[i]); };
    EXPECT_EQ(byte(sof + 5) * 256 + byte(sof + 6), h);
    EXPECT_EQ(byte(sof + 7) * 256 + byte(sof + 8), w);
    EXPECT_EQ(byte(sof + 9), 3);                           // three components: colour, not greyscale
    // Zero width and height make encoding fail, and EncodeJpeg returns an empty result instead.
    EXPECT_FALSE(hs::EncodeJpeg(rgb.data(), 0, 0, 0, 90)); // the encoder's failure is a value, not an exit
}

// The picture dialog's folder becomes the client folder; the typed name is ignored; cancel ends the run.
TEST(ReportImages, ChoosingAnImageDestination)
{
    struct Formats final : hs::GraphicFormatChooser
    {
        int shown = 0;
        void ShowGraphicFormat(hs::CalendarState& s) override
        {
            ++shown;
            s.BitmapChosen = true;
        }
    };
    hs::CalendarState state;
    hs::ScriptedPrompter prompter;
    hs::ScriptedTimeChooser times;
    hs::AppContext ctx{.state = state,
                       .prompter = prompter,
                       .times = times,
                       .ProgramFolder = "/program",
                       .ClientFolder = "/data/clients"};
    hs::ScriptedFileChooser files;
    Formats formats;

    // With no answer scripted the file chooser gives no destination: the call returns false
    // without showing the format box and leaves the client folder alone. The dialog opens in the
    // client folder with a placeholder instead of a file name.
    EXPECT_FALSE(hs::ChooseImageDestination(ctx, files, formats));
    EXPECT_EQ(formats.shown, 0);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].choice.Folder, "/data/clients");
    EXPECT_EQ(files.requests[0].choice.FileName, "(Names Auto Generated)");
    EXPECT_EQ(ctx.ClientFolder, "/data/clients");

    // Only the folder of the returned path is kept, and the typed file name is dropped; the format
    // box is shown after the destination is chosen.
    files.answers.push_back(std::filesystem::path("/elsewhere/typed name.jpg"));
    EXPECT_TRUE(hs::ChooseImageDestination(ctx, files, formats));
    EXPECT_EQ(formats.shown, 1);
    EXPECT_EQ(ctx.ClientFolder, "/elsewhere");
    EXPECT_TRUE(state.BitmapChosen);

    // In this order the format box is shown before the file chooser, so its count rises even
    // though no destination follows and the call returns false.
    EXPECT_FALSE(hs::ChooseFormatThenDestination(ctx, files, formats));
    EXPECT_EQ(formats.shown, 2); // the format comes first in this order
}

} // namespace
