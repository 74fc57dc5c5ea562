// The file types and menu entries as a desktop reads them: a MIME database built from our package alone by
// update-mime-database, file look-ups through Qt's MIME database over it, and the entries' Exec and MimeType
// lines against the types the database knows.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The keys of a desktop entry's [Desktop Entry] group.
std::map<QString, QString> DesktopEntry(const QString& path)
{
    std::map<QString, QString> keys;
    for (const QByteArray& raw : ReadAll(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !line.startsWith(QLatin1Char('#')))
            keys[line.left(eq)] = line.mid(eq + 1);
    }
    return keys;
}

class DesktopIntegration : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir_->isValid());
        const QString data = dir_->filePath(QStringLiteral("share"));
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/mime/packages")));
        ASSERT_TRUE(QDir().mkpath(dir_->filePath(QStringLiteral("home"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HS_MIME_XML),
                                data + QStringLiteral("/mime/packages/org.hearthstead.Hearthstead.xml")));
        QProcess update;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The tree is on the search path, so the tool has nothing to say unless the package is wrong.
        env.insert(QStringLiteral("XDG_DATA_DIRS"), data);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_->filePath(QStringLiteral("home")));
        update.setProcessEnvironment(env);
        update.start(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
        ASSERT_TRUE(update.waitForFinished(60000));
        updateStatus_ = update.exitCode();
        updateErrors_ = QString::fromUtf8(update.readAllStandardError());
        // Qt's database reads our tree first and the system's behind it, as a desktop session does.
        qputenv("XDG_DATA_HOME", dir_->filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS", (data + QStringLiteral(":/usr/local/share:/usr/share")).toUtf8());
        database_ = data + QStringLiteral("/mime");
    }
    static void TearDownTestSuite() { dir_.reset(); }

    static bool Known(const QString& type) { return QFile::exists(database_ + QLatin1Char('/') + type + ".xml"); }

    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline int updateStatus_ = -1;
    static inline QString updateErrors_;
    static inline QString database_;
};

TEST_F(DesktopIntegration, PackageBuildsADatabaseWithoutComplaint)
{
    // update-mime-database reports a malformed package on standard error and still exits 0.
    EXPECT_EQ(updateStatus_, 0);
    EXPECT_EQ(updateErrors_.toStdString(), "");
    EXPECT_TRUE(Known(QStringLiteral("application/x-hearthstead-client")));
    EXPECT_TRUE(Known(QStringLiteral("application/x-hearthstead-template-list")));
    const QString globs = QString::fromUtf8(ReadAll(database_ + QStringLiteral("/globs2")));
    EXPECT_TRUE(globs.contains(QStringLiteral("application/x-hearthstead-client:*.cdb")));
    EXPECT_TRUE(globs.contains(QStringLiteral("application/x-hearthstead-template-list:*.tcl")));
}

// A template list and a Tcl script share the ending: the first line tells them apart.
TEST_F(DesktopIntegration, FilesGetTheirTypes)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        const char* type; // nullptr: any type but ours
    };
    const Case cases[] = {
        {"Smith.cdb", "Smith\r\n2025\r\n1!March!SATURDAY!False!!False!;\r\n", "application/x-hearthstead-client"},
        {"Empty.cdb", "", "application/x-hearthstead-client"},
        {"2025MarchSmith.tcl",
         "Creating Custom List for 2 year Calendars beginning on March 1, 2025 and ending on February 28, 2027\r\n"
         "ON March 07, 2025 Spring Break\r\n",
         "application/x-hearthstead-template-list"},
        {"Holidays.tcl", "Creating a Global Template Custom List\r\nON July 04, 1000 Fourth\r\n",
         "application/x-hearthstead-template-list"},
        {"build.tcl", "#!/usr/bin/tclsh\nputs \"Creating Custom List for nobody\"\n", nullptr},
    };
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    QMimeDatabase db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files.filePath(QString::fromLatin1(c.name));
        WriteAll(path, c.content);
        const QString type = db.mimeTypeForFile(path).name();
        if (c.type)
            EXPECT_EQ(type.toStdString(), c.type);
        else
            EXPECT_FALSE(type.startsWith(QStringLiteral("application/x-hearthstead"))) << type.toStdString();
    }
}

// A double click in the file manager runs Exec with the file for %f; the types named must exist.
TEST_F(DesktopIntegration, EntriesOpenTheirFileTypes)
{
    struct Entry
    {
        const char* file;
        const char* program;
        const char* type;
    };
    const Entry entries[] = {
        {HS_DESKTOP_DIR "/org.hearthstead.Calendar.desktop", "hearthstead", "application/x-hearthstead-client"},
        {HS_DESKTOP_DIR "/org.hearthstead.Quillbook.desktop", "quillbook", "application/x-hearthstead-template-list"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.file);
        auto keys = DesktopEntry(QString::fromLatin1(e.file));
        EXPECT_EQ(keys[QStringLiteral("Exec")].toStdString(), std::string(e.program) + " %f");
        const QStringList types = keys[QStringLiteral("MimeType")].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        EXPECT_EQ(types, QStringList{QString::fromLatin1(e.type)});
        for (const QString& t : types)
            EXPECT_TRUE(Known(t)) << t.toStdString();
    }
}

} // namespace
