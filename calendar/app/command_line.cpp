/*
 * Reads the single optional file argument with Qt's parser and returns it as a clean absolute
 * path. An empty argument, or a file: URL that yields no local file, gives no path. A relative
 * name is resolved against the current folder, so "a/../b.cdb" run in /work becomes /work/b.cdb.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace hs {

std::optional<QString> StartFileArgument(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Hearthstead: plans and documents a child's parenting time over two years."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A client file (.cdb) to open."),
                                 QStringLiteral("[FILE.cdb]"));
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    QString file = files.front();
    if (file.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        file = QUrl(file).toLocalFile();
    if (file.isEmpty())
        return std::nullopt;
    return QDir::cleanPath(QDir::current().absoluteFilePath(file));
}

} // namespace hs
