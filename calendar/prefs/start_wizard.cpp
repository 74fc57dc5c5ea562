/*
 * A five-step modal dialog that fills the main window's client name, year and month boxes through
 * WizardHost, then runs the window's Open File or Start command. step_ records the visible step.
 * NextClick checks the current step and passes its value to the host before GoTo moves on, and
 * BackClick undoes the host value set by the step being left. Reset must run before each showing,
 * as ShowStartWizard does, so that the lists, texts and saved year and month come fresh from the
 * host. CloseClick closes the dialog and calls Start only when the Done panel was reached by the
 * new-calendar path.
 */
#include "start_wizard.h"

#include "core/lifecycle.h"
#include "platform/text_codec.h"
#include "prefs/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace hs {

namespace {

// The guidance shown in InfoLabel as the user moves from step to step.
const char* const kInfoStart =
    "The Calendar Start Wizard will guide you through the initial steps for starting work on a Calendar.";
const char* const kInfoStep1 = "Step 1.  Enter a meaningful name for your Calendar.";
const char* const kInfoStep2 = "Step 2.  Select a year for your Calendar.";
const char* const kInfoStep3 = "Step 3.  Select the month for the calendar to start on.";
const char* const kInfoStep4 = "Step 4.  Click the Wizard \"Done\" button to create your calendar.  (You would click "
                               "the mainform \"Start\" button if you were not using the Wizard.)";
// The Done panel's first sentence is kept in two parts and joined with a space. ShowFinish
// replaces the joined text after an existing file is opened, and Reset puts it back.
const char* const kDoneFirst = "Click the \"Done\" button to close the Wizard.  After filling in the initial "
                               "settings you can begin working on";
const char* const kDoneSecond = "your calendar.  ";

// Each label becomes a child of parent, which owns and deletes it.
QLabel* Text(const QString& text, QWidget* parent, bool wrap = true)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    return l;
}

} // namespace

QString TTheStartWizard::ExampleName()
{
    return QStringLiteral("Example:  Johnson_Emily_2025");
}

TTheStartWizard::TTheStartWizard(WizardHost& host, Prompter& prompter, QWidget* parent)
    : QDialog(parent), host_(host), prompter_(prompter)
{
    setObjectName(QStringLiteral("TheStartWizard"));
    setWindowTitle(QStringLiteral("Start Wizard"));
    // With CustomizeWindowHint and only WindowTitleHint, the title bar shows no close button, so
    // the dialog is left through Close, Done or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* picture = new QLabel(this);
    picture->setPixmap(WizardPicture(120, 350));
    picture->setAlignment(Qt::AlignTop);

    InfoLabel = Text(QString::fromLatin1(kInfoStart), this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setMinimumHeight(40);
    QFont bold = InfoLabel->font();
    bold.setBold(true);
    InfoLabel->setFont(bold);

    // GoTo selects panels by widget, not by index, so the order they are added in does not affect
    // which panel a step shows.
    panels_ = new QStackedWidget(this);

    State1Panel = new QWidget(panels_);
    State1Panel->setObjectName(QStringLiteral("State1Panel"));
    {
        auto* l = new QVBoxLayout(State1Panel);
        l->addWidget(Text(QStringLiteral("Would you like to..."), State1Panel));
        RadioNew = new QRadioButton(QStringLiteral("Start a new Calendar?"), State1Panel);
        RadioNew->setObjectName(QStringLiteral("RadioNew"));
        RadioOld = new QRadioButton(QStringLiteral("Open and work on an existing Calendar?"), State1Panel);
        RadioOld->setObjectName(QStringLiteral("RadioOld"));
        RadioNew->setChecked(true);
        l->addWidget(RadioNew);
        l->addWidget(RadioOld);
        l->addStretch();
    }

    State2Panel = new QWidget(panels_);
    State2Panel->setObjectName(QStringLiteral("State2Panel"));
    {
        auto* l = new QVBoxLayout(State2Panel);
        l->addWidget(Text(
            QStringLiteral("Please enter a name for your new Calendar File then click the \"Next\" button."),
            State2Panel));
        WizardClientName = new QLineEdit(State2Panel);
        WizardClientName->setObjectName(QStringLiteral("WizardClientName"));
        l->addWidget(WizardClientName);
        l->addWidget(Text(QStringLiteral("Choose a meaningful name such as the name of the client and the name of "
                                         "the child.  Try to make the name meaningful but reasonably short (30 to "
                                         "40 characters).  You may use upper and lower case characters, numbers, "
                                         "spaces, and underscore characters."),
                          State2Panel));
        l->addWidget(Text(ExampleName(), State2Panel));
        l->addStretch();
    }

    State3Panel = new QWidget(panels_);
    State3Panel->setObjectName(QStringLiteral("State3Panel"));
    {
        auto* l = new QVBoxLayout(State3Panel);
        l->addWidget(Text(QStringLiteral("Select the year  for this calendar:"), State3Panel));
        WizardUserYear = new QComboBox(State3Panel);
        WizardUserYear->setObjectName(QStringLiteral("WizardUserYear"));
        // The box is editable so that any year can be typed, and NoInsert keeps typed text out of
        // the item list.
        WizardUserYear->setEditable(true);
        WizardUserYear->setInsertPolicy(QComboBox::NoInsert);
        l->addWidget(WizardUserYear);
        l->addWidget(Text(QStringLiteral("You may select a year from the list by clicking on the down arrow, or you "
                                         "may enter any year of choice from the year 1000 to the year 2999."),
                          State3Panel));
        l->addStretch();
    }

    State4Panel = new QWidget(panels_);
    State4Panel->setObjectName(QStringLiteral("State4Panel"));
    {
        auto* l = new QVBoxLayout(State4Panel);
        l->addWidget(Text(QStringLiteral("Select the month that you want your calendar to begin with:"), State4Panel));
        WizardSelUserMonth = new QComboBox(State4Panel);
        WizardSelUserMonth->setObjectName(QStringLiteral("WizardSelUserMonth"));
        WizardSelUserMonth->setEditable(true);
        WizardSelUserMonth->setInsertPolicy(QComboBox::NoInsert);
        l->addWidget(WizardSelUserMonth);
        l->addStretch();
    }

    DonePanel = new QWidget(panels_);
    DonePanel->setObjectName(QStringLiteral("DonePanel"));
    {
        auto* l = new QVBoxLayout(DonePanel);
        l->setSpacing(3);
        // The fixed lines, joined where they continue one sentence.
        doneFirst_ = Text(QString::fromLatin1(kDoneFirst) + QLatin1Char(' ') + QString::fromLatin1(kDoneSecond),
                          DonePanel);
        l->addWidget(doneFirst_);
        const char* const lines[] = {
            "Select the \"Overnight Stay\" or \"Day Visits\" mode on the Calendar mainform.  You may then begin "
            "applying \"Lists\" (standard patterns and holidays) by clicking on the mainform \"Lists\" menu bar "
            "selection.",
            "OR", "You can mark individual days on your calendar by:",
            "1.  Entering a reason into the Calendar mainform \"Reason(s)\" edit box.",
            "2.  Entering start and stop times into the mainform \"Start\" and \"Stop\" edit boxes.",
            "3.  Left click on the day and month of your choice.",
            "(Please read the help file for detailed operating instructions, tutorials, and helpful hints.)"};
        for (const char* line : lines) {
            auto* label = Text(QString::fromLatin1(line), DonePanel);
            // Only the three numbered instruction lines start with a digit from 1 to 3, so only
            // they get the 12-pixel indent.
            if (line[0] >= '1' && line[0] <= '3')
                label->setIndent(12);
            l->addWidget(label);
        }
        l->addStretch();
    }
    for (QWidget* w : {State1Panel, State2Panel, State3Panel, State4Panel, DonePanel})
        panels_->addWidget(w);

    BackButton = new QPushButton(QStringLiteral("&Back"), this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    NextButton = new QPushButton(QStringLiteral("&Next"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    // Enter presses Next.
    NextButton->setDefault(true);
    CloseButton = new QPushButton(QStringLiteral("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    DisableBox = new QCheckBox(QStringLiteral("Disable the Start Wizard"), this);
    DisableBox->setObjectName(QStringLiteral("DisableBox"));
    connect(BackButton, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseClick(); });
    // Only ticking the box calls ToggleWizard, and unticking does nothing. Reset sets the box with
    // signals blocked, so loading the current option never toggles it.
    connect(DisableBox, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            host_.ToggleWizard();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DisableBox);
    buttons->addStretch();
    buttons->addWidget(BackButton);
    buttons->addWidget(NextButton);
    buttons->addWidget(CloseButton);
    auto* right = new QVBoxLayout;
    right->addWidget(InfoLabel);
    right->addWidget(panels_, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);
    setFixedSize(700, 380);

    // Reset needs every widget above to exist and the host to answer its queries.
    Reset();
}

// Puts every control back into the state of step 1 and reloads the boxes from the host, discarding
// anything left over from an earlier showing.
void TTheStartWizard::Reset()
{
    BackButton->setEnabled(false);
    NextButton->setEnabled(true);
    CloseButton->setText(QStringLiteral("&Close"));
    RadioNew->setChecked(true);
    finishedByOpen_ = false;
    doneFirst_->setText(QString::fromLatin1(kDoneFirst) + QLatin1Char(' ') + QString::fromLatin1(kDoneSecond));
    WizardUserYear->clear();
    WizardUserYear->addItems(host_.YearItems());
    WizardUserYear->setCurrentText(host_.YearText());
    WizardSelUserMonth->clear();
    WizardSelUserMonth->addItems(host_.MonthItems());
    WizardSelUserMonth->setCurrentText(host_.MonthText());
    // These copies are the host's values at reset, cut to 5 and 12 characters. BackClick gives
    // them back to the host when the user leaves step 4 or the Done panel.
    savedYear_ = host_.YearText().left(5);
    savedMonth_ = host_.MonthText().left(12);
    WizardClientName->setText(host_.ClientNameText());
    {
        const QSignalBlocker block(DisableBox);
        // The box is ticked when the wizard option is off, and the signal blocker above keeps this
        // from calling ToggleWizard.
        DisableBox->setChecked(!host_.WizardOption());
    }
    InfoLabel->setText(QString::fromLatin1(kInfoStart) + QLatin1Char(' '));
    GoTo(1);
}

int TTheStartWizard::ShowStartWizard()
{
    Reset();
    return exec();
}

// Any step outside 1 to 4 shows the Done panel. Each input step also moves the focus to its own
// box.
void TTheStartWizard::GoTo(int step)
{
    step_ = step;
    switch (step) {
    case 1:
        panels_->setCurrentWidget(State1Panel);
        break;
    case 2:
        panels_->setCurrentWidget(State2Panel);
        WizardClientName->setFocus();
        break;
    case 3:
        panels_->setCurrentWidget(State3Panel);
        WizardUserYear->setFocus();
        break;
    case 4:
        panels_->setCurrentWidget(State4Panel);
        WizardSelUserMonth->setFocus();
        break;
    default:
        panels_->setCurrentWidget(DonePanel);
        break;
    }
}

// Does not change step_, so after an existing file is opened step_ stays 1. The Close button's
// text becomes "&Done", which CloseClick tests for.
void TTheStartWizard::ShowFinish(bool opened)
{
    if (opened) {
        doneFirst_->setText(QStringLiteral("Click the \"Done\" button to close the Wizard.  You can then begin "
                                           "working on your Calendar."));
    }
    panels_->setCurrentWidget(DonePanel);
    CloseButton->setText(QStringLiteral("&Done"));
}

void TTheStartWizard::NextClick()
{
    switch (step_) {
    case 1:
        if (RadioNew->isChecked()) {
            GoTo(2);
            InfoLabel->setText(QString::fromLatin1(kInfoStep1));
            BackButton->setEnabled(true);
        } else {
            // The wizard finishes here only if the host has a client name after OpenFile;
            // otherwise it stays on step 1. finishedByOpen_ stops CloseClick from also running
            // Start.
            host_.OpenFile();
            if (!host_.ClientNameText().isEmpty()) {
                BackButton->setEnabled(false);
                NextButton->setEnabled(false);
                finishedByOpen_ = true;
                ShowFinish(true);
            }
        }
        break;
    case 2: {
        QString name = WizardClientName->text();
        // Leading spaces are removed and written back to the box, even if the name is then
        // refused.
        while (name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
        WizardClientName->setText(name);
        if (name.isEmpty()) {
            prompter_.Show(PromptKind::Error, "You must enter a client name before you can continue.");
            WizardClientName->setFocus();
            return;
        }
        // The name is also refused when converting it changes its length, that is, when the
        // converted text has a different number of characters than the QString has units.
        if (!HasOnlyClientNameChars(FromQt(name)) || FromQt(name).size() != static_cast<std::size_t>(name.size())) {
            prompter_.Show(PromptKind::Error, std::string(kRestrictCharsMessage) + "\n\r\n\rPlease try again.");
            WizardClientName->setFocus();
            return;
        }
        // The host keeps this name from now on; going Back from step 3 clears it again.
        host_.SetClientNameText(name);
        GoTo(3);
        InfoLabel->setText(QString::fromLatin1(kInfoStep2));
        break;
    }
    case 3: {
        // The text checked is the text passed on, so Start cannot refuse what the wizard accepted.
        const QString year = WizardUserYear->currentText().trimmed();
        WizardUserYear->setCurrentText(year);
        // CheckYearText reports its own refusal through the prompter, and the wizard stays on step
        // 3.
        if (!CheckYearText(FromQt(year), prompter_)) {
            WizardUserYear->setFocus();
            return;
        }
        host_.SetYearText(year);
        GoTo(4);
        InfoLabel->setText(QString::fromLatin1(kInfoStep3));
        break;
    }
    case 4:
        // The month text is passed on without any check.
        host_.SetMonthText(WizardSelUserMonth->currentText());
        // step_ must become 5 here, because CloseClick runs Start only at that step.
        GoTo(5);
        ShowFinish(false);
        InfoLabel->setText(QString::fromLatin1(kInfoStep4));
        NextButton->setEnabled(false);
        break;
    default:
        break;
    }
}

// Each case undoes what the step being left gave the host: leaving step 3 clears the client name,
// leaving step 4 restores the saved year, and leaving the Done panel restores the saved month.
// Step 1 and the finish after opening a file, where step_ is still 1, do nothing.
void TTheStartWizard::BackClick()
{
    switch (step_) {
    case 2:
        GoTo(1);
        InfoLabel->setText(QString::fromLatin1(kInfoStart));
        BackButton->setEnabled(false);
        break;
    case 3:
        host_.SetClientNameText(QString());
        GoTo(2);
        InfoLabel->setText(QString::fromLatin1(kInfoStep1));
        break;
    case 4:
        host_.SetYearText(savedYear_);
        GoTo(3);
        InfoLabel->setText(QString::fromLatin1(kInfoStep2));
        break;
    case 5:
        host_.SetMonthText(savedMonth_);
        GoTo(4);
        InfoLabel->setText(QString::fromLatin1(kInfoStep3));
        // Reverts the "&Done" label set by ShowFinish, so CloseClick no longer starts a calendar.
        CloseButton->setText(QStringLiteral("&Close"));
        NextButton->setEnabled(true);
        break;
    default:
        break;
    }
}

void TTheStartWizard::CloseClick()
{
    // All three conditions must hold. A finish reached by opening a file, or a Close pressed on an
    // earlier step, only closes the dialog.
    const bool start = CloseButton->text() == QStringLiteral("&Done") && step_ == 5 && !finishedByOpen_;
    accept();
    // The wizard is out of the way before Start shows the preferences.
    if (start)
        host_.Start();
}

void TTheStartWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Puts the dialog at the top-right corner of its screen. The +1 is needed because
    // QRect::right() is left + width − 1: on a 1920-wide screen at x 0 with a 710-wide frame, x is
    // 1919 − 710 + 1 = 1210. The full screen geometry is used, not the available area.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.right() - frameGeometry().width() + 1, area.top());
    }
}

void TTheStartWizard::keyPressEvent(QKeyEvent* event)
{
    // Escape acts as "&Close" without creating anything.
    if (event->key() == Qt::Key_Escape) {
        // Escape returns Accepted, like Close, but never calls Start because CloseClick is not
        // run.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace hs
