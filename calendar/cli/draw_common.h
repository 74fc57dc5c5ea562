#pragma once

#include "core/prompter.h"

#include <QByteArray>
#include <QGuiApplication>

#include <filesystem>
#include <memory>

namespace hs::cli {

// What the drawing commands share.

// Qt for drawing only, on the offscreen platform unless the environment chooses another.
std::unique_ptr<QGuiApplication> StartQt();

// Replaces `file` with the bytes; on failure the system's message goes to the prompter.
bool WriteBytes(const std::filesystem::path& file, const QByteArray& bytes, Prompter& prompter);

} // namespace hs::cli
