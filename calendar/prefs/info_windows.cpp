/*
 * Builds the small dialogs behind the program's information commands: a tutorial list, an about
 * box with its revision history, a colour-printer question, and the extended-overnight question.
 * FindTutorials scans a folder. TVTutorials fills its combo box once through Scan, whether it is
 * reached from ShowTutorials or from showEvent, and starts the chosen program through the
 * ProgramStarter. The about box watches its own version label through an event filter and opens
 * the history modally. Each question dialog has a wrapper function that builds it on the stack,
 * runs exec, and turns the result into a bool or a PromptButton.
 */
#include "info_windows.h"

#include "prefs/pictures.h"
#include "core/settings_file.h"
#include "platform/folders.h"
#include "platform/qt_prompter.h"
#include "platform/text_codec.h"

#include <algorithm>
#include <array>
#include <system_error>

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace hs {

namespace fs = std::filesystem;

namespace {

bool HasExeEnding(const std::string& name)
{
    // Requiring more than four characters means a file named just ".exe" is never taken. The
    // ending is compared in upper case, so "Intro.EXE" and "intro.exe" both match.
    return name.size() > 4 && UpperCase(name.substr(name.size() - 4)) == ".EXE";
}

} // namespace

std::vector<std::string> FindTutorials(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // If the folder cannot be opened, or advancing through it fails, the scan stops without
    // reporting anything; a missing folder gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        // When an entry's type cannot be read, is_regular_file returns false and the entry is
        // skipped.
        if (!it->is_regular_file(fec))
            continue;
        const std::string name = it->path().filename().string();
        const auto perms = it->status(fec).permissions();
        const bool executable = (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
                                fs::perms::none;
        // A file with the ".exe" ending is taken whatever its permission bits are, with the ending
        // cut off: "Lesson1.exe" becomes "Lesson1". Any other file needs an execute bit for owner,
        // group or others.
        if (HasExeEnding(name))
            names.push_back(name.substr(0, name.size() - 4));
        else if (executable)
            names.push_back(name);
    }
    // The sort ignores case, but std::unique compares exactly. Only equal, adjacent names
    // collapse: "Intro.exe" plus an executable "Intro" leave one "Intro", while "intro" and
    // "Intro" both stay.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return UpperCase(a) < UpperCase(b);
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TVTutorials::TVTutorials(const fs::path& tutorialsFolder, ProgramStarter& starter, Prompter& prompter,
                         QWidget* parent)
    : QDialog(parent), folder_(tutorialsFolder), starter_(starter), prompter_(prompter)
{
    setObjectName(QStringLiteral("VTutorials"));
    setWindowTitle(QStringLiteral("View Tutorials"));
    auto* picture = new QLabel(this);
    picture->setPixmap(HearthPicture(48));
    auto* heading = new QLabel(QStringLiteral("<b style='font-size:14pt'>Hearthstead</b><br>Tutorials"), this);
    auto* instruction = new QLabel(QStringLiteral("Select tutorial, then click View"), this);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("TutorialList"));
    list_->setMinimumWidth(260);
    view_ = new QPushButton(QStringLiteral("&View"), this);
    view_->setObjectName(QStringLiteral("ViewBtn"));
    view_->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(view_, &QPushButton::clicked, this, [this] { ViewClick(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseClick(); });

    auto* head = new QHBoxLayout;
    head->addWidget(picture);
    head->addWidget(heading, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(view_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(instruction);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TVTutorials::Scan()
{
    // ShowTutorials scans before exec so the list is filled before the first show. showEvent
    // covers a plain show(). The flag keeps the folder from being read a second time.
    if (scanned_)
        return;
    scanned_ = true;
    const auto names = FindTutorials(folder_);
    found_ = !names.empty();
    list_->clear();
    // With no tutorials, the combo box is made editable and read-only so it can show a message as
    // its text. View is disabled, and found_ stays false, which also changes the wording of
    // Close's prompts.
    if (!found_) {
        list_->setEditable(true);
        list_->setEditText(QStringLiteral("There are no tutorials to view"));
        list_->lineEdit()->setReadOnly(true);
        view_->setEnabled(false);
        return;
    }
    for (const auto& n : names)
        list_->addItem(QString::fromStdString(n));
    list_->setCurrentIndex(0);
    view_->setEnabled(true);
}

void TVTutorials::showEvent(QShowEvent* event)
{
    Scan();
    QDialog::showEvent(event);
}

int TVTutorials::ShowTutorials()
{
    Scan();
    return exec();
}

void TVTutorials::ViewClick()
{
    // ViewClick is public, so this check also stops a call made from code when nothing was found.
    if (!found_)
        return;
    const std::string name = list_->currentText().toStdString();
    // For "Intro", the program "Intro.exe" in the folder is tried first. If it is not there, or
    // the check fails, the bare name is used instead.
    fs::path program = folder_ / (name + ".exe");
    std::error_code ec;
    if (!fs::exists(program, ec))
        program = folder_ / name;
    // A tutorial that cannot be started is not reported.
    starter_.Start({program, {}});
}

void TVTutorials::CloseClick()
{
    // Close shows two information prompts in turn: the first points to the website, worded by
    // whether tutorials were found, and the second names the tutorial folder. The dialog is
    // accepted only after both prompts.
    const std::string site = kMakerWebsite;
    if (found_)
        prompter_.Show(PromptKind::Information,
                       "Check our website for new tutorials added since this software release:\n\r" + site);
    else
        prompter_.Show(PromptKind::Information,
                       "There are no tutorials to display!  You may wish\n\rto view the tutorials on our website at"
                       "\n\r" +
                           site);
    prompter_.Show(PromptKind::Information, "To make new tutorials permanently available on your system download\n\r"
                                            "them to the following directory:\n\r" +
                                                PathText(FolderText(folder_)));
    accept();
}

QString TRevisionHistory::Notes()
{
    // This is fixed text, one item per line, shown read-only in the history dialog.
    return QStringLiteral(
        "Version 4.01\n"
        "  - Two-year calendars: every client file now holds 24 consecutive months.\n"
        "  - Older one-year client files are read and extended by an empty second year.\n"
        "Version 4.02\n"
        "  - Totals and percentages for each year and for both years together.\n"
        "Version 4.03\n"
        "  - Holidays of the United Kingdom and Canada besides those of the United States.\n"
        "Version 4.04\n"
        "  - Custom repeat patterns: named cycles of overnights, day visits and free days.\n"
        "Version 4.05\n"
        "  - Quillbook builds template custom lists of dated reasons; the calendar applies them.\n"
        "Version 4.06\n"
        "  - Hourly distribution report with its list of errors and warnings.\n"
        "  - Pickup and drop-off times for every overnight stay and day visit.\n"
        "Version 4.07\n"
        "  - Care time report.\n"
        "  - Reasons starting with \"*\" are remarks that are shown but never counted.\n"
        "Version 4.08\n"
        "  - Quality time report with sleep, naps, time away and excluded activities.\n"
        "  - \"NN-\" in front of a reason marks a stay or visit without a nap.\n"
        "Version 4.09\n"
        "  - Report forms saved as bitmap or JPEG images; calendar export as a .CSV file.\n"
        "  - Lock File and Unlock File protect finished client files from being overwritten.\n"
        "Version 4.10\n"
        "  - Start Wizard and Preferences dialog with parental titles and colours.\n"
        "  - Recent files in the File menu.\n"
        "  - Scan for possible extended overnights.\n");
}

TRevisionHistory::TRevisionHistory(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RevisionHistory"));
    setWindowTitle(QStringLiteral("The Calendar Revision History"));
    auto* heading = new QLabel(QStringLiteral("<b style='font-size:12pt'>Revision History</b>"), this);
    auto* text = new QPlainTextEdit(Notes(), this);
    text->setObjectName(QStringLiteral("HistoryText"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(520, 380);
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // The customise hint keeps only the title and the close button, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* left = new QLabel(this);
    left->setPixmap(HearthPicture(72));
    auto* right = new QLabel(this);
    right->setPixmap(CalendarPicture(72));
    auto* product = new QLabel(QStringLiteral("<b style='font-size:18pt'>Hearthstead</b>"), this);
    version_ = new QLabel(QStringLiteral("<u>Version 4.10</u>"), this);
    version_->setObjectName(QStringLiteral("VersionLabel"));
    version_->setCursor(Qt::PointingHandCursor);
    version_->setToolTip(QStringLiteral("Click to see the revision history"));
    // QLabel has no click signal, so the dialog filters the label's events itself.
    version_->installEventFilter(this);
    auto* edition = new QLabel(QStringLiteral("(2 Year w/Quality Time)"), this);
    auto* platforms = new QLabel(QStringLiteral("For Windows 95, 98, NT, ME, XP and 2000"), this);
    auto* jpeg = new QLabel(
        QStringLiteral("This software is based in part on the work of the Independent JPEG Group."), this);
    jpeg->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* middle = new QVBoxLayout;
    for (QLabel* l : {product, version_, edition, platforms}) {
        l->setAlignment(Qt::AlignHCenter);
        middle->addWidget(l);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(left, 0, Qt::AlignTop);
    top->addLayout(middle, 1);
    top->addWidget(right, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    jpeg->setAlignment(Qt::AlignHCenter);
    layout->addWidget(jpeg);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    setFixedWidth(440);
    // The width is fixed at 440 pixels, and the fixed-size constraint takes the height from the
    // contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::VersionClick()
{
    // The history dialog is modal over the about box and is destroyed when exec returns.
    TRevisionHistory history(this);
    history.exec();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse release anywhere on the label counts as a click. Returning true keeps the label from
    // handling the event as well.
    if (watched == version_ && event->type() == QEvent::MouseButtonRelease) {
        VersionClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The move comes after the base showEvent, so frameGeometry includes the frame. For example,
    // an available area at x 0 with width 1920 and a frame width of 450 gives x = (1920 - 450) / 2
    // = 735, with y at the top of the available area.
    QDialog::showEvent(event);
    // Top of the screen, centred horizontally.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - frameGeometry().width()) / 2, area.y());
    }
}

void ShowAbout(QWidget* parent)
{
    TAboutBox box(parent);
    box.exec();
}

TColorPrinterQuestion::TColorPrinterQuestion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ColorPrinterQuestion"));
    setWindowTitle(QStringLiteral("Confirm"));
    // Without WindowCloseButtonHint the title bar has no close button, so the dialog is answered
    // with Yes or No, and Escape still rejects.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("Is your printer capable of printing colors?\n\n"
                                           "(By answering \"No\" you can print in black\n"
                                           "and white even if you have a color printer)"),
                            this);
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setObjectName(QStringLiteral("YesBtn"));
    yes->setDefault(true);
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("NoBtn"));
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool AskColorPrinter(QWidget* parent)
{
    TColorPrinterQuestion question(parent);
    // Yes accepts and returns true; No or Escape rejects and returns false.
    return question.exec() == QDialog::Accepted;
}

TExtendedMessageBox::TExtendedMessageBox(const QString& line1, const QString& line2, const QString& line3,
                                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExtendedMessageBox"));
    setWindowTitle(QStringLiteral("Confirm"));
    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* lines = new QVBoxLayout;
    for (const QString& t : {line1, line2, line3}) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        // Each caller line wraps within a fixed 320-pixel width, so long lines grow the dialog
        // downwards, not sideways.
        l->setFixedWidth(320);
        lines->addWidget(l);
    }
    auto* question = new QLabel(QStringLiteral("Convert to an extended overnight stay?"), this);
    question->setObjectName(QStringLiteral("Question"));
    lines->addSpacing(6);
    lines->addWidget(question);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(lines);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::array<std::pair<const char*, PromptButton>, 4> defs = {
        // Only "Yes to All" has a mnemonic, so that Alt+Y answers it instead of cycling between two buttons.
        {{"Yes", BtnYes}, {"&Yes to All", BtnYesToAll}, {"&No", BtnNo}, {"Cancel", BtnCancel}}};
    for (const auto& [caption, result] : defs) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        // Each button's object name is "Btn" followed by the numeric value of its answer.
        b->setObjectName(QStringLiteral("Btn%1").arg(static_cast<unsigned>(result)));
        const PromptButton r = result;
        // The answer is captured by value, so every button records its own result before
        // accepting.
        connect(b, &QPushButton::clicked, this, [this, r] {
            answer_ = r;
            accept();
        });
        // Yes is the default button, so Enter answers Yes.
        if (r == BtnYes)
            b->setDefault(true);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

PromptButton AskExtendedOvernight(QWidget* parent, std::string_view line1, std::string_view line2,
                                  std::string_view line3)
{
    TExtendedMessageBox box(MessageText(line1), MessageText(line2), MessageText(line3), parent);
    // answer_ starts as BtnCancel, and Escape or closing the window does not change it, so those
    // also return Cancel.
    box.exec();
    return box.Answer();
}

} // namespace hs
