#pragma once

#include "core/prompter.h"

#include <CLI/CLI.hpp>

#include <QByteArray>
#include <QImage>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;
class QPdfWriter;

namespace hs::cli {

// What the drawing commands share.

// Qt for drawing only, on the offscreen platform unless the environment chooses another.
std::unique_ptr<QGuiApplication> StartQt();

// Standard output carries only the JSON and standard error only our own messages: Qt's warnings (such as a
// missing XDG_RUNTIME_DIR in a cron job) are dropped unless --verbose is given. Call first thing in main.
void KeepQtQuiet();
// Set by --verbose: Qt's messages go to standard error as Qt writes them.
extern bool gVerboseQt;

// The paper of every PDF page of the run: --paper, else the default printer's, else the locale's.
QPageSize PdfPaper();

// The options every drawing command has: the client file, where the pages go and in which format, the
// paper of a PDF, and --verbose.
void AddPageOptions(CLI::App& cmd, std::string& file, std::string& out, std::string& format);
// The same without the client file, for a command that names its files itself.
void AddOutputOptions(CLI::App& cmd, std::string& out, std::string& format);

// Replaces `file` with the bytes; on failure the system's message goes to the prompter.
bool WriteBytes(const std::filesystem::path& file, const QByteArray& bytes, Prompter& prompter);

// Writes one PDF file with real text: `paint` draws its pages on the writer's painter. The page layout is the
// writer's own on PdfPaper() unless given. False after telling the prompter why it failed.
bool WritePdf(const std::filesystem::path& file, int resolution, const QString& title,
              const std::function<void(QPainter&, QPdfWriter&)>& paint, Prompter& prompter,
              const std::optional<QPageLayout>& layout = std::nullopt);

// Writes the page as a PNG file named like its bitmap (`bitmapName` with ".png" for ".bmp") in `folder`;
// returns the file, or nothing after telling the prompter why it failed.
std::optional<std::filesystem::path> WritePng(const QImage& page, const std::filesystem::path& folder,
                                              std::string bitmapName, Prompter& prompter);

} // namespace hs::cli
