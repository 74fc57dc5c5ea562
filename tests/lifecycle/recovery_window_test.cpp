// Recovery of unsaved changes in the program as it runs: a program that marks days and is killed, the
// next start that offers its changes back, and the copies that a save, a close or an answer removes.
#include "app/lifecycle_window.h"
#include "app/recovery_window.h"

#include "core/client_file.h"
#include "core/set_aon_day_dialog.h"
#include "prefs/start_wizard.h"
#include "support/modal_helper.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace hs;
namespace fs = std::filesystem;

namespace {

constexpr const char* kChildOption = "--mark-days-until-killed";
constexpr const char* kCopyWritten = "copy written";
constexpr std::chrono::sys_seconds kWritten = std::chrono::sys_days(std::chrono::year(2025) / 3 / 14);
// Polls of WhenModal, ten milliseconds apart: time enough for a loaded machine.
constexpr int kWaitForWindow = 1000;

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files of the copies in the recovery folder (not the "damaged" folder).
std::vector<fs::path> CopiesIn(const fs::path& folder)
{
    std::vector<fs::path> copies;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.is_regular_file())
            copies.push_back(e.path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

void Grab(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("HS_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) +
                       QStringLiteral(".png"));
}

QAction* Action(QWidget* window, const QString& text)
{
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->text() == text)
            return a;
    }
    qFatal("no action %s", qPrintable(text));
}

// The program as main() builds it, with scripted questions and file choices and the folders under `root`.
struct Program
{
    explicit Program(const fs::path& root)
        : ctx{.state = state,
              .prompter = prompter,
              .times = times,
              .ProgramFolder = root,
              .ClientFolder = {}},
          folders{
              .ProgramFolder = root,
              .SettingsFile = root / "Calendar.ini",
              .DefaultsFile = root / "NewCalendar.ini",
              .DefaultClientFolder = root / "ClientFiles",
              .TutorialsFolder = root / "Tutorials",
              .WindowStateFile = root / "MainWindow.ini",
              .RecoveryFolder = root / "state" / "recovery",
          }
    {
        shell = std::make_unique<LifecycleShell>(ctx, hooks, files, colours, starter, folders);
        window = std::make_unique<TBRMMainCalendar>(ctx, hooks);
        shell->Attach(*window);
        recovery = std::make_unique<CalendarRecovery>(ctx, *shell, folders.RecoveryFolder);
        recovery->Attach(*window);
        // Told when the first activation (settings, copies, wizard) is over.
        hooks.FirstActivation = [this, first = hooks.FirstActivation] {
            first();
            activated = true;
        };
    }
    ~Program()
    {
        CloseLeftoverModals();
        recovery.reset();
        window.reset();
        shell.reset();
    }

    // Shows the window and waits for its first activation, which reads Calendar.ini, offers the copies
    // and shows the wizard (answer their windows with WhenModal before).
    bool Show()
    {
        window->show();
        for (int i = 0; i < 1000 && !activated; ++i)
            QTest::qWait(10);
        return activated;
    }
    // What the cell of `day` of the shown month shows, read from the month grid's model.
    const DayCellView& CellOfDay(int day) const
    {
        const TMonthGridModel* model = window->Grid()->Model();
        if (const int cell = model->CellOfDay(day))
            return model->Cell(cell);
        qFatal("no cell for day %d", day);
    }
    // A left click on the day; the one-day dialog takes `reason`.
    void MarkDay(int day, const QString& reason)
    {
        WhenModal<TSetAONDay>([reason](TSetAONDay* d) {
            d->findChild<QComboBox*>(QStringLiteral("EditReason"))->setEditText(reason);
            d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        TMonthGrid* grid = window->Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->Model()->IndexOfCell(CellOfDay(day).CellNumber)).center());
    }
    void Trigger(const char* entry) { Action(window.get(), QLatin1String(entry))->trigger(); }

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    AppContext ctx;
    MainWindowHooks hooks;
    ScriptedFileChooser files;
    ScriptedColorChooser colours;
    RecordingProgramStarter starter;
    ProgramFolders folders;
    std::unique_ptr<LifecycleShell> shell;
    std::unique_ptr<TBRMMainCalendar> window;
    std::unique_ptr<CalendarRecovery> recovery;
    bool activated = false;
};

// Counts the showings of the start wizard and closes it each time.
class WizardWatch final : public QObject
{
public:
    WizardWatch(TTheStartWizard* wizard, int& shown) : wizard_(wizard), shown_(shown)
    {
        wizard_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == wizard_ && event->type() == QEvent::Show) {
            ++shown_;
            QTimer::singleShot(0, wizard_, [w = wizard_] {
                w->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
            });
        }
        return false;
    }

private:
    QPointer<TTheStartWizard> wizard_;
    int& shown_;
};

fs::path ClientFileIn(const fs::path& root)
{
    return root / "ClientFiles" / "Smith.cdb";
}

// A client file of a calendar starting in March 2025 with nothing marked.
void WriteClientFixture(const fs::path& root, const char* wizard)
{
    fs::create_directories(root / "ClientFiles");
    std::ofstream(root / "Calendar.ini") << "CLIENTDIR=" << (root / "ClientFiles").string() << "/\r\n"
                                         << wizard << "\r\n";
    CalendarState s;
    s.ClientName = "Smith";
    s.BuildCalendar(2025, 2);
    ScriptedPrompter p;
    if (!WriteClientFile(s, ClientFileIn(root), p))
        qFatal("cannot write the client file");
}

// The child: opens the client file, marks three days of March, tells when the copy holds them and runs
// until it is killed.
int RunMarkingChild(const fs::path& root)
{
    Program program(root);
    WhenModal<TTheStartWizard>([](TTheStartWizard* wizard) {
        wizard->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
    });
    if (!program.Show())
        return 2;
    program.files.answers.push_back(ClientFileIn(root));
    program.Trigger("Open File");
    if (!program.state.HasCalendar())
        return 2;
    program.MarkDay(3, QStringLiteral("Weekend"));
    program.MarkDay(4, QStringLiteral("Weekend"));
    program.MarkDay(17, QStringLiteral("Holiday"));
    if (!program.state.FileChanged)
        return 3;
    const std::string expected = ClientFileText(program.state);
    // The copy comes about two seconds after the last change.
    for (int i = 0; i < 300; ++i) {
        QTest::qWait(50);
        for (const fs::path& f : CopiesIn(program.folders.RecoveryFolder)) {
            if (f.extension() == ".cdb" && Slurp(f) == expected) {
                std::printf("%s\n", kCopyWritten);
                std::fflush(stdout);
                return QApplication::exec();
            }
        }
    }
    return 4;
}

} // namespace

class RecoveryWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    fs::path root;

    fs::path Folder() const { return root / "state" / "recovery"; }

    // A copy of the client file's calendar with day `marked` of the first month marked, as a run that
    // died at `written` leaves it.
    void LeaveCopy(const std::string& id, int marked, std::chrono::sys_seconds written)
    {
        CalendarState s;
        ScriptedPrompter p;
        QVERIFY(ReadClientFile(s, ClientFileIn(root), p));
        s.ClientName = "Smith";
        s.DayEntryList[static_cast<std::size_t>(marked - 1)].Overnight = true;
        s.DayEntryList[static_cast<std::size_t>(marked - 1)].OvernightReason = "Left behind";
        RecoveryKeeper keeper(Folder(), id);
        QVERIFY(keeper.Write(s, ClientFileIn(root), written).ok);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        root = fs::path(dir->path().toStdString());
    }
    void cleanup() { CloseLeftoverModals(); }

    // Marks made in a program that is killed come back at the next start: Yes opens them changed and
    // titled as their client file, and Save writes that file and removes the copy.
    void killedProgramsMarksComeBackAndSaveToTheirFile()
    {
        WriteClientFixture(root, "WIZARD=TRUE");
        const std::string before = Slurp(ClientFileIn(root));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(kChildOption), QString::fromStdString(root.string())});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains(kCopyWritten) ||
                                     child.state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(said.contains(kCopyWritten),
                 qPrintable(QStringLiteral("child ended with %1").arg(child.exitCode())));
        child.kill(); // SIGKILL: nothing of the program runs any more
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(Slurp(ClientFileIn(root)), before);
        QCOMPARE(CopiesIn(Folder()).size(), std::size_t(2));

        Program program(root);
        QString question;
        bool yesIsDefault = false;
        WhenModal<TRecoverChanges>(
            [&](TRecoverChanges* w) {
                question = w->findChild<QLabel*>(QStringLiteral("QuestionLabel"))->text();
                auto* yes = w->findChild<QPushButton*>(QStringLiteral("YesBtn"));
                yesIsDefault = yes->isDefault() && yes->isVisible() &&
                               !w->findChild<QPushButton*>(QStringLiteral("KeepAsideBtn"))->isVisible();
                QCOMPARE(w->windowTitle(), QStringLiteral("Recover Unsaved Changes"));
                Grab(w, "recover_changes");
                QTest::mouseClick(yes, Qt::LeftButton);
            },
            kWaitForWindow);
        // Should the wizard come, it is closed at once and counted; it goes with the program, so nothing of
        // this test waits on into the next one.
        int wizardShown = 0;
        WizardWatch watch(program.shell->Wizard(), wizardShown);
        QVERIFY(program.Show());
        QVERIFY(program.state.HasCalendar());
        QVERIFY2(question.startsWith(QStringLiteral("Hearthstead closed before these changes to ") +
                                     QString::fromStdString(ClientFileIn(root).string()) +
                                     QStringLiteral(" were saved (")),
                 qPrintable(question));
        QVERIFY(question.endsWith(QStringLiteral("). Recover them?")));
        QVERIFY(yesIsDefault);
        // The wizard stays away: there is a calendar to work on.
        QCOMPARE(wizardShown, 0);

        QVERIFY(program.state.FileChanged);
        QCOMPARE(program.window->windowTitle(), QStringLiteral("Calendar File=Smith.cdb[*]"));
        QCOMPARE(program.CellOfDay(3).CellOvernightReason, std::string("Weekend"));
        QCOMPARE(program.CellOfDay(17).CellOvernightReason, std::string("Holiday"));
        QVERIFY(!program.CellOfDay(5).HasOvernight);
        // The recovered calendar keeps the copy it came from until it is saved.
        QCOMPARE(CopiesIn(Folder()).size(), std::size_t(2));

        program.Trigger("Save");
        QVERIFY(program.prompter.records.empty()); // the file it came from: written without a question
        QVERIFY(!program.state.FileChanged);
        QVERIFY(CopiesIn(Folder()).empty());
        CalendarState saved;
        QVERIFY(ReadClientFile(saved, ClientFileIn(root), program.prompter));
        QCOMPARE(saved.DayEntryList[2].OvernightReason, std::string("Weekend"));
        QCOMPARE(saved.DayEntryList[3].OvernightReason, std::string("Weekend"));
        QCOMPARE(saved.DayEntryList[16].OvernightReason, std::string("Holiday"));
        QCOMPARE(saved.Counters.BothYears.Overnights, 3);
    }

    // Several copies are asked about one after another, before the start wizard: No removes one,
    // Later keeps the other for the next start.
    void noRemovesTheCopyAndLaterKeepsIt()
    {
        WriteClientFixture(root, "WIZARD=TRUE");
        // The latest first.
        LeaveCopy("20250101T000000Z-1", 5, kWritten + std::chrono::hours(1));
        LeaveCopy("20250101T000000Z-2", 6, kWritten);
        QStringList asked;
        WhenModal<TRecoverChanges>(
            [&](TRecoverChanges* w) {
                asked << w->findChild<QLabel*>(QStringLiteral("QuestionLabel"))->text();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("NoBtn")), Qt::LeftButton);
                WhenModal<TRecoverChanges>(
                    [&](TRecoverChanges* second) {
                        asked << QStringLiteral("second");
                        QTest::mouseClick(second->findChild<QPushButton*>(QStringLiteral("LaterBtn")),
                                          Qt::LeftButton);
                        WhenModal<TTheStartWizard>(
                            [&](TTheStartWizard* wizard) {
                                asked << QStringLiteral("wizard");
                                wizard->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
                            },
                            kWaitForWindow);
                    },
                    kWaitForWindow);
            },
            kWaitForWindow);
        {
            Program program(root);
            QVERIFY(program.Show());
            QCOMPARE(asked.size(), 3);
            QCOMPARE(asked.back(), QStringLiteral("wizard"));
            QVERIFY(!program.state.HasCalendar());
            QCOMPARE(CopiesIn(Folder()).size(), std::size_t(2));
            QVERIFY(Slurp(CopiesIn(Folder()).front()).find("Left behind") != std::string::npos);
            QCOMPARE(CopiesIn(Folder()).front().stem().string(), std::string("20250101T000000Z-2"));
        }
        // The next start asks again about the copy kept; Escape keeps it once more.
        asked.clear();
        WhenModal<TRecoverChanges>(
            [&](TRecoverChanges* w) {
                asked << QStringLiteral("again");
                QTest::keyClick(w, Qt::Key_Escape);
            },
            kWaitForWindow);
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        Program program(root);
        QVERIFY(program.Show());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(CopiesIn(Folder()).size(), std::size_t(2));
    }

    // A copy is kept while changes are unsaved; saving removes it, and so does closing the window with
    // the changes given up. A program that closes leaves no copy behind.
    void saveAndCloseLeaveNoCopy()
    {
        WriteClientFixture(root, "WIZARD=FALSE");
        Program program(root);
        QVERIFY(program.Show());
        program.files.answers.push_back(ClientFileIn(root));
        program.Trigger("Open File");
        program.MarkDay(8, QStringLiteral("Weekend"));
        QTRY_COMPARE_WITH_TIMEOUT(CopiesIn(Folder()).size(), std::size_t(2), 10000);
        program.Trigger("Save");
        QVERIFY(CopiesIn(Folder()).empty());

        program.MarkDay(9, QStringLiteral("Weekend"));
        QTRY_COMPARE_WITH_TIMEOUT(CopiesIn(Folder()).size(), std::size_t(2), 10000);
        program.prompter.QueueAnswer(BtnNo); // "Save Pending Changes?"
        QVERIFY(program.window->close());
        QVERIFY(CopiesIn(Folder()).empty());
        QTest::qWait(3 * CalendarRecovery::kTickInterval.count());
        QVERIFY(CopiesIn(Folder()).empty());
        QCOMPARE(program.prompter.LastText(), std::string("Save Pending Changes?"));
    }

    // A copy that does not read as a calendar is offered as damaged: kept aside or deleted, never opened.
    void damagedCopyIsKeptAsideOrDeleted()
    {
        WriteClientFixture(root, "WIZARD=FALSE");
        // The latest first.
        LeaveCopy("20250101T000000Z-1", 5, kWritten + std::chrono::hours(1));
        LeaveCopy("20250101T000000Z-2", 6, kWritten);
        for (const fs::path& f : CopiesIn(Folder())) {
            if (f.extension() == ".cdb") {
                const std::string whole = Slurp(f);
                std::ofstream(f, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
            }
        }
        QStringList asked;
        auto answer = [&](TRecoverChanges* w, const char* button) {
            const QString text = w->findChild<QLabel*>(QStringLiteral("QuestionLabel"))->text();
            asked << text;
            QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("YesBtn"))->isVisible());
            QVERIFY(w->findChild<QPushButton*>(QStringLiteral("KeepAsideBtn"))->isDefault());
            if (asked.size() == 1)
                Grab(w, "recover_changes_damaged");
            QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        };
        WhenModal<TRecoverChanges>(
            [&](TRecoverChanges* w) {
                answer(w, "KeepAsideBtn");
                WhenModal<TRecoverChanges>([&](TRecoverChanges* second) { answer(second, "DeleteBtn"); },
                                           kWaitForWindow);
            },
            kWaitForWindow);
        Program program(root);
        QVERIFY(program.Show());
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked.front().contains(QStringLiteral("is damaged and cannot be recovered.")),
                 qPrintable(asked.front()));
        QVERIFY(asked.front().contains(QString::fromStdString((Folder() / "damaged").string())));
        QTRY_VERIFY(CopiesIn(Folder()).empty());
        QCOMPARE(CopiesIn(Folder() / "damaged").size(), std::size_t(2));
        QVERIFY(!program.state.HasCalendar());
    }
};

int main(int argc, char* argv[])
{
    if (argc == 3 && std::string_view(argv[1]) == kChildOption) {
        QApplication app(argc, argv);
        return RunMarkingChild(fs::path(argv[2]));
    }
    QApplication app(argc, argv);
    RecoveryWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_window_test.moc"
