#include "draw_common.h"

#include "core/atomic_file.h"
#include "core/lifecycle.h"
#include "reports/report_images.h"

namespace hs::cli {

std::unique_ptr<QGuiApplication> StartQt()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "calendar-cli-draw";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool WriteBytes(const std::filesystem::path& file, const QByteArray& bytes, Prompter& prompter)
{
    const WriteResult result =
        WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!result.ok)
        prompter.Show(PromptKind::Error, ImageWriteError(PathText(file)) + " (" + result.reason + ")");
    return result.ok;
}

} // namespace hs::cli
