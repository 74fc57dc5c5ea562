#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace hs {

// `hearthstead [FILE.cdb]`: the client file to open at start, as an absolute path (a file: URL from a file
// manager counts as its path). --help and --version are answered on standard output and end the program,
// as does an unknown option, with its message on standard error.
std::optional<QString> StartFileArgument(const QStringList& arguments);

} // namespace hs
