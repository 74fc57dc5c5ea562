/*
 * Qt front end for quillbook: it turns Windows-1252 byte strings into QStrings and back, serves
 * the Prompter and FileDialogs seams with QMessageBox and QFileDialog, and builds the start and
 * list dialogs. TNewFormMain holds a StartWindowModel; OK copies the combo texts into it, runs
 * CheckStart and, when that passes, runs a modal TOldForm for the chosen year and month. TOldForm
 * owns a ListWindowModel: StoreFields copies widget state into it before each logic call, and
 * LoadFromModel, LoadDays and LoadList copy the result back. Its loading_ flag stops the reason
 * edit's handler from reacting to text the window itself writes.
 */
#include "quill_windows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <system_error>

namespace hs::quill {

// Each byte becomes exactly one QChar through tcl::FromWindows1252, so the result has as many
// characters as the input has bytes, which is why reserve uses the byte count.
QString ToQt(std::string_view bytes)
{
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        out.append(QChar(tcl::FromWindows1252(static_cast<unsigned char>(c))));
    return out;
}

// Converts UTF-16 code unit by code unit through tcl::ToWindows1252, so the two halves of a
// surrogate pair are converted separately.
std::string FromQt(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text)
        out += tcl::ToWindows1252(ch.unicode());
    return out;
}

// Paths take Qt's UTF-8 conversion rather than the Windows-1252 mapping used for list texts.
std::filesystem::path ToPath(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}

std::filesystem::path DefaultClientFolder(const std::filesystem::path& programFolder)
{
    // The calendar's rule (quillbook links nothing of the calendar's): clients' files never live in the
    // program's folder, which may be a build folder, unless the installation is portable.
    std::error_code ec;
    // The error_code overload reports a missing or unreadable folder as false instead of throwing,
    // so that case falls through to the per-user data location.
    if (std::filesystem::is_regular_file(programFolder / "Calendar.ini", ec))
        return programFolder / "ClientFiles";
    return ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) / "Hearthstead" /
           "ClientFiles";
}

namespace {

// Turns the seam's "\n\r" line break into Qt's "\n": "A\n\rB" and "A\r\nB" both become "A\nB", and
// any '\r' left over is dropped.
QString MessageText(std::string_view text)
{
    QString out = ToQt(text);
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.remove(QLatin1Char('\r'));
    return out;
}

// Paths shown in dialogs go through UTF-8, like ToPath, not through ToQt.
QString PathQt(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// "Template Custom List (.tcl)|*.tcl" -> "Template Custom List (.tcl) (*.tcl)"
QString QtFilter(const std::string& filter)
{
    // The text is read as description|pattern pairs, and a trailing unpaired part is dropped.
    // Semicolons inside a pattern become spaces, and the pairs are joined with ";;":
    // "A|*.a|B|*.b;*.c" gives "A (*.a);;B (*.b *.c)".
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

// Plain-text format, so a text that looks like markup is shown exactly as written.
QLabel* Label(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// Editable with NoInsert: typed text stays in the edit field and is never added as a list item, so
// the item lists stay exactly as the model built them.
QComboBox* EditableCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(14);
    return combo;
}

// The edit text is set after the items because adding the first item to an empty combo makes it
// current; setting the text last lets the model's text win.
void FillCombo(QComboBox* combo, const std::vector<std::string>& items, const std::string& text)
{
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(ToQt(item));
    combo->setEditText(ToQt(text));
}

// Only these reasons count as the user moving the focus. Focus that returns when the window is
// reactivated, or that leaves for a combo's popup, is ignored. Qt reports a plain setFocus() call
// as OtherFocusReason, so such calls count too.
bool UserFocus(const QFocusEvent* event)
{
    const Qt::FocusReason r = event->reason();
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
           r == Qt::ShortcutFocusReason || r == Qt::OtherFocusReason;
}

} // namespace

// ---- Seams ------------------------------------------------------------------------------------------------

Button QtPrompter::Ask(Kind kind, std::string_view text, unsigned buttons)
{
    // An open modal dialog is preferred as the parent, so the box stacks over it; next comes the
    // parent given to the prompter, then the active window.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = parent_ ? parent_.data() : QApplication::activeWindow();
    QMessageBox box(parent);
    switch (kind) {
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Error"));
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Warning"));
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Information"));
        break;
    case Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Confirm"));
        break;
    }
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageText(text));
    // Each requested seam button maps to the Qt button of the same meaning; an empty set still
    // shows Ok, so the box can always be dismissed.
    QMessageBox::StandardButtons set;
    if (buttons & Yes)
        set |= QMessageBox::Yes;
    if (buttons & No)
        set |= QMessageBox::No;
    if (buttons & Ok)
        set |= QMessageBox::Ok;
    if (buttons & Cancel)
        set |= QMessageBox::Cancel;
    box.setStandardButtons(set ? set : QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    case QMessageBox::Ok:
        return Ok;
    case QMessageBox::Cancel:
        return Cancel;
    default:
        // Closed by the close box: the escape answer.
        return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
    }
}

// Open and Save differ only in the accept mode. MustExist limits the choice to existing files, and
// DontConfirmOverwrite is the inverse of ConfirmOverwrite.
std::optional<std::filesystem::path> QtFileDialogs::Run(const FileRequest& request, bool save)
{
    QFileDialog dialog(parent_, ToQt(request.Title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(QtFilter(request.Filter));
    if (!request.DefaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.DefaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    const QString folder = PathQt(request.Folder);
    // A folder that does not exist is left out, so the dialog opens in its own default folder.
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    if (!request.FileName.empty())
        dialog.selectFile(QString::fromStdString(request.FileName));
    // Cancelling, or accepting with nothing selected, returns nullopt as the seam requires;
    // otherwise only the first selected file is used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ToPath(dialog.selectedFiles().constFirst());
}

std::optional<std::filesystem::path> QtFileDialogs::Open(const FileRequest& request)
{
    return Run(request, false);
}

std::optional<std::filesystem::path> QtFileDialogs::Save(const FileRequest& request)
{
    return Run(request, true);
}

// ---- List window ------------------------------------------------------------------------------------------

TOldForm::TOldForm(Prompter& prompter, FileDialogs& files, int startYear, int startMonth,
                   std::string calendarName, std::filesystem::path clientFolder, QWidget* parent)
    : QDialog(parent), prompter_(prompter), files_(files), startYear_(startYear), startMonth_(startMonth),
      calendarName_(std::move(calendarName)), clientFolder_(std::move(clientFolder))
{
    // ConnectFields must run after every widget has been built because it refers to them, and
    // FormActivate runs last so the model's first state fills the finished widgets.
    setObjectName(QStringLiteral("TOldForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(BuildMenuBar());
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);
    top->addWidget(BuildEnterReasons());
    top->addWidget(BuildListGroup(), 1);
    outer->addLayout(BuildCloseButtons());
    ConnectFields();
    FormActivate();
}

// Close, File > Exit and the top-level Exit all go to CloseSaveClick, so they save and close
// exactly as the Save/Close button does. SaveAsMenu is kept as a member because LoadList switches
// it on and off.
QMenuBar* TOldForm::BuildMenuBar()
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction* open = file->addAction(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("OpenMenu"));
    SaveAsMenu = file->addAction(QStringLiteral("Save As"));
    SaveAsMenu->setObjectName(QStringLiteral("SaveAsMenu"));
    QAction* close = file->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("CloseMenu"));
    QAction* exitItem = file->addAction(QStringLiteral("Exit"));
    exitItem->setObjectName(QStringLiteral("ExitMenuItem"));
    QAction* exitTop = bar->addAction(QStringLiteral("&Exit"));
    exitTop->setObjectName(QStringLiteral("ExitMenu"));
    connect(open, &QAction::triggered, this, &TOldForm::OpenMenuClick);
    connect(SaveAsMenu, &QAction::triggered, this, &TOldForm::SaveAsMenuClick);
    for (QAction* a : {close, exitItem, exitTop})
        connect(a, &QAction::triggered, this, &TOldForm::CloseSaveClick);
    return bar;
}

// Left: entering reasons.
QGroupBox* TOldForm::BuildEnterReasons()
{
    auto* enter = new QGroupBox(QStringLiteral("Enter Reasons"), this);
    enter->setObjectName(QStringLiteral("EnterReasonsGroup"));
    auto* e = new QGridLayout(enter);
    TheReason = new QLineEdit(enter);
    TheReason->setObjectName(QStringLiteral("TheReason"));
    // The reason edit accepts at most 80 characters.
    TheReason->setMaxLength(80);
    TheReason->setToolTip(QStringLiteral("A meaningful name such as    Christmas break   or   Summer Camp"));
    e->addWidget(Label(QStringLiteral("Reason:"), enter), 0, 0);
    e->addWidget(TheReason, 0, 1, 1, 3);
    SYear = EditableCombo("SYear", enter);
    SMonths = EditableCombo("SMonths", enter);
    e->addWidget(Label(QStringLiteral("Sel Year:"), enter), 1, 0);
    e->addWidget(SYear, 1, 1);
    e->addWidget(Label(QStringLiteral("Sel Month:"), enter), 1, 2);
    e->addWidget(SMonths, 1, 3);
    e->addWidget(Label(QStringLiteral("Sel Day:"), enter), 2, 0);
    // The grid: the day list takes rows 2 to 5 of column 1, the kind buttons rows 2 to 4 of
    // columns 2 and 3, Add to List row 5, the range label row 6, and the instructions start at row
    // 7.
    AddDayList(e, enter);
    AddKindButtons(e, enter);
    Accept = new QPushButton(QStringLiteral("&Add to List"), enter);
    Accept->setObjectName(QStringLiteral("Accept"));
    Accept->setToolTip(QStringLiteral("Add a line to the Custom List"));
    // No button in this window is auto-default, so pressing Enter in a field does not click one.
    Accept->setAutoDefault(false);
    e->addWidget(Accept, 5, 2, Qt::AlignLeft);
    DateRangeLabel = Label(QString(), enter);
    DateRangeLabel->setObjectName(QStringLiteral("DateRangeLabel"));
    e->addWidget(DateRangeLabel, 6, 0, 1, 4);
    AddInstructions(e, enter, 7);
    return enter;
}

// The day list keeps its place and height beside the kind buttons, so the days chosen stay in sight while
// the user goes on to the buttons.
void TOldForm::AddDayList(QGridLayout* e, QWidget* enter)
{
    SelDay = new QListWidget(enter);
    SelDay->setObjectName(QStringLiteral("SelDay"));
    // Extended selection lets one Add to List cover several days; AcceptClick passes every
    // selected row.
    SelDay->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SelDay->setToolTip(QStringLiteral("Select one or more days (Ctrl or Shift with a click for more)."));
    // Room for seven rows plus frame and margin: a line spacing of 16 and a frame width of 1 give
    // 16*7+2+4 = 118 pixels.
    SelDay->setMinimumHeight(SelDay->fontMetrics().lineSpacing() * 7 + 2 * SelDay->frameWidth() + 4);
    // The filter lets eventFilter see focus entering the day list; the year and month combos get
    // the same filter in ConnectFields.
    SelDay->installEventFilter(this);
    e->addWidget(SelDay, 2, 1, 4, 1);
}

void TOldForm::AddKindButtons(QGridLayout* e, QWidget* enter)
{
    OverNightStayBtn = new QRadioButton(QStringLiteral("Add as Overnight Stays"), enter);
    OverNightStayBtn->setObjectName(QStringLiteral("OverNightStayBtn"));
    DayVisitBtn = new QRadioButton(QStringLiteral("Add as Day Visits"), enter);
    DayVisitBtn->setObjectName(QStringLiteral("DayVisitBtn"));
    DayAndNightBtn = new QRadioButton(QStringLiteral("Add as Both Overnight Stays and Day Visits"), enter);
    DayAndNightBtn->setObjectName(QStringLiteral("DayAndNightBtn"));
    // The group makes the three kind buttons one exclusive choice; StoreFields reads which one is
    // checked.
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* r : {OverNightStayBtn, DayVisitBtn, DayAndNightBtn})
        kinds->addButton(r);
    // Beside the day list, so the opened list never covers them.
    e->addWidget(OverNightStayBtn, 2, 2, 1, 2);
    e->addWidget(DayVisitBtn, 3, 2, 1, 2);
    e->addWidget(DayAndNightBtn, 4, 2, 1, 2);
}

void TOldForm::AddInstructions(QGridLayout* e, QWidget* enter, int row)
{
    // The heading is bold, and each instruction line follows on its own grid row; row counts up so
    // every line gets the next one.
    e->addWidget(Label(QStringLiteral("Instructions:"), enter, true), row++, 0, 1, 4);
    for (const char* line :
         {"To Create a Custom List:", "1.  Enter a reason (Ex. School vacations days)",
          "2.  Select the year and month that the day(s) will fall in",
          "3.  Select the day (or days) of the month.",
          "4. Select either \"Add as both...\", \"Add as Overnight Stays\" or", "\"Add as Day Visits\".",
          "(Recommend \"Add as both\")", "5.  Click the \"Add to List\" button to add the day(s)  to",
          "      the template list.", "6.  Repeat steps 1 through 5 until your custom list is complete.",
          "7.  Click the \"Close/Save\" button to save the list and exit from", "      the form.",
          "(Recommended)"})
        e->addWidget(Label(QString::fromLatin1(line), enter), row++, 0, 1, 4);
    // The stretch row after the last line takes the spare height, so the instructions stay packed
    // together.
    e->setRowStretch(row, 1);
}

// Right: the list.
QGroupBox* TOldForm::BuildListGroup()
{
    auto* listGroup = new QGroupBox(QStringLiteral("Custom List"), this);
    listGroup->setObjectName(QStringLiteral("CustomListGroup"));
    auto* l = new QVBoxLayout(listGroup);
    ReasonDayList = new QListWidget(listGroup);
    ReasonDayList->setObjectName(QStringLiteral("ReasonDayList"));
    ReasonDayList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list keeps at least 420 pixels of width.
    ReasonDayList->setMinimumWidth(420);
    l->addWidget(ReasonDayList, 1);
    RemoveBtn = new QPushButton(QStringLiteral("&Remove Selected Day(s)"), listGroup);
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    RemoveBtn->setAutoDefault(false);
    l->addWidget(RemoveBtn);
    return listGroup;
}

QHBoxLayout* TOldForm::BuildCloseButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    CloseSave = new QPushButton(QStringLiteral("&Save/Close"), this);
    CloseSave->setObjectName(QStringLiteral("CloseSave"));
    CloseSave->setToolTip(QStringLiteral("Close this form and save list to the disk."));
    BitBtn3 = new QPushButton(QStringLiteral("&Cancel"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Exit without saving the list."));
    for (QPushButton* b : {CloseSave, BitBtn3}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    return buttons;
}

void TOldForm::ConnectFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{SYear, SMonths})
        w->installEventFilter(this);
    // While loading_ is set the change came from the window itself and is ignored. Otherwise
    // ReasonChanged decides what text stays, and a different answer is written back with loading_
    // set so the write does not run this handler again.
    connect(TheReason, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (loading_)
            return;
        const std::string typed = FromQt(text);
        const std::string kept = ReasonChanged(model_, typed, prompter_);
        if (kept != typed) {
            loading_ = true;
            TheReason->setText(ToQt(kept));
            loading_ = false;
        }
    });
    // activated fires only when the user picks an item from the popup, so a pick is checked at
    // once; typed text is checked when the focus leaves, through LeaveDateField.
    connect(SMonths, &QComboBox::activated, this, [this] {
        StoreFields();
        if (LeaveMonth(model_, prompter_))
            LoadDays();
    });
    connect(SYear, &QComboBox::activated, this, [this] {
        StoreFields();
        if (LeaveYear(model_, prompter_))
            LoadDays();
    });
    connect(Accept, &QPushButton::clicked, this, &TOldForm::AcceptClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TOldForm::RemoveBtnClick);
    connect(CloseSave, &QPushButton::clicked, this, &TOldForm::CloseSaveClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TOldForm::BitBtn3Click);
}

void TOldForm::FormActivate()
{
    // activated_ makes the set-up run only once.
    if (activated_)
        return;
    activated_ = true;
    ActivateListWindow(model_, startYear_, startMonth_, calendarName_, clientFolder_);
    LoadFromModel();
}

void TOldForm::LoadFromModel()
{
    // loading_ covers the writes to the combos and the reason edit; the day and list widgets are
    // filled after it is cleared because they do not touch the reason edit.
    loading_ = true;
    setWindowTitle(ToQt(model_.caption));
    DateRangeLabel->setText(ToQt(model_.dateRangeLabel));
    FillCombo(SYear, model_.yearItems, model_.yearText);
    FillCombo(SMonths, model_.monthItems, model_.monthText);
    TheReason->setText(ToQt(model_.reason));
    OverNightStayBtn->setChecked(model_.addKind == AddKind::Overnight);
    DayVisitBtn->setChecked(model_.addKind == AddKind::DayVisit);
    DayAndNightBtn->setChecked(model_.addKind == AddKind::Both);
    loading_ = false;
    LoadDays();
    LoadList();
}

void TOldForm::LoadDays()
{
    // Clearing the day list also drops any day selection.
    SelDay->clear();
    for (const std::string& d : model_.dayItems)
        SelDay->addItem(ToQt(d));
}

void TOldForm::LoadList()
{
    ReasonDayList->clear();
    for (const std::string& line : model_.list)
        ReasonDayList->addItem(ToQt(line));
    // The Save As entry follows model_.SaveAsEnabled every time the list is reloaded.
    SaveAsMenu->setEnabled(model_.SaveAsEnabled);
}

void TOldForm::StoreFields()
{
    model_.yearText = FromQt(SYear->currentText());
    model_.monthText = FromQt(SMonths->currentText());
    // With no kind button checked the kind counts as Both.
    model_.addKind = OverNightStayBtn->isChecked() ? AddKind::Overnight
                     : DayVisitBtn->isChecked()    ? AddKind::DayVisit
                                                   : AddKind::Both;
}

bool TOldForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool dateField = watched == SYear || watched == SMonths || watched == SelDay;
    // For a date field entered by the user, a refusal in EnterDateField skips the base filter but
    // still lets the event through; the deferred call in EnterDateField then moves the focus back.
    if (dateField && type == QEvent::FocusIn && UserFocus(static_cast<QFocusEvent*>(event)) &&
        !EnterDateField(watched))
        return false;
    // Focus leaving any watched widget goes to LeaveDateField, which acts only for the two combos.
    if (type == QEvent::FocusOut)
        LeaveDateField(watched, static_cast<QFocusEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// The user comes to a date field: refused until a reason is entered, the focus going back to the reason.
bool TOldForm::EnterDateField(QObject*)
{
    if (!MayEnterDateFields(model_, prompter_)) {
        // The move back is deferred until the current focus event has finished, and TheReason as
        // the context drops the call if that widget is destroyed first.
        QTimer::singleShot(0, TheReason, [this] { TheReason->setFocus(); });
        return false;
    }
    return true;
}

// The year and month are checked when the user leaves them with a reason entered.
void TOldForm::LeaveDateField(QObject* watched, const QFocusEvent* focus)
{
    // Only the user leaving a combo, with a reason already in the model, triggers the check, so
    // opening a combo's popup does not check its text.
    if ((watched == SYear || watched == SMonths) && UserFocus(focus) && !model_.reason.empty())
        LeaveYearOrMonth(static_cast<QComboBox*>(watched));
}

// A year or month that passes shows as the model keeps it and fills the days; one that fails takes the
// focus back.
void TOldForm::LeaveYearOrMonth(QComboBox* field)
{
    StoreFields();
    const bool year = field == SYear;
    // A failed check has already shown its error; the field takes the focus back on the next event
    // loop pass, so the user stays on it.
    if (!(year ? LeaveYear(model_, prompter_) : LeaveMonth(model_, prompter_))) {
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        return;
    }
    loading_ = true;
    // The field then shows the text as the model now holds it; loading_ is set around the write.
    field->setEditText(ToQt(year ? model_.yearText : model_.monthText));
    loading_ = false;
    LoadDays();
}

void TOldForm::AcceptClick()
{
    StoreFields();
    std::vector<std::size_t> days;
    // Row indices are gathered in ascending order and match model_.dayItems, because LoadDays
    // fills SelDay from that vector in the same order.
    for (int i = 0; i < SelDay->count(); ++i) {
        if (SelDay->item(i)->isSelected())
            days.push_back(static_cast<std::size_t>(i));
    }
    const ListFocus focus = AddToList(model_, days, prompter_);
    // None means the days were added, so the selection is cleared and the list redrawn; any other
    // value names the field whose error was just shown.
    switch (focus) {
    case ListFocus::None:
        SelDay->clearSelection();
        LoadList();
        return;
    case ListFocus::Reason:
        TheReason->setFocus();
        return;
    case ListFocus::Year:
        SYear->setFocus();
        return;
    case ListFocus::Month:
        SMonths->setFocus();
        return;
    case ListFocus::Days:
        SelDay->setFocus();
        return;
    }
}

void TOldForm::RemoveBtnClick()
{
    std::vector<std::size_t> rows;
    // Selected rows are passed in ascending order as indices into model_.list, which LoadList
    // mirrors row for row.
    for (int i = 0; i < ReasonDayList->count(); ++i) {
        if (ReasonDayList->item(i)->isSelected())
            rows.push_back(static_cast<std::size_t>(i));
    }
    RemoveSelected(model_, rows);
    LoadList();
}

void TOldForm::OpenMenuClick()
{
    // StoreFields comes first so the model holds the current year, month and kind, and a
    // successful open refreshes every widget, not just the list.
    StoreFields();
    if (OpenListFile(model_, prompter_, files_))
        LoadFromModel();
}

void TOldForm::OpenAtStart(const std::filesystem::path& file)
{
    // model_.openFolder is set to the file's folder before the file is loaded.
    model_.openFolder = file.parent_path();
    if (LoadListFile(model_, file, prompter_))
        LoadFromModel();
}

void TOldForm::SaveAsMenuClick()
{
    // Whatever SaveListAs returns, the window stays open.
    SaveListAs(model_, prompter_, files_);
}

void TOldForm::CloseSaveClick()
{
    // Closing goes through CloseApproved, and so through QDialog::done, which bypasses the reject
    // override and so does not ask CloseQuery again.
    if (SaveClose(model_, prompter_, files_))
        CloseApproved(QDialog::Accepted);
}

void TOldForm::BitBtn3Click()
{
    // Cancel also closes through done(), with the Rejected result, once CancelList agrees.
    if (CancelList(model_, prompter_))
        CloseApproved(QDialog::Rejected);
}

void TOldForm::CloseApproved(int result)
{
    QDialog::done(result);
}

// Escape and the title bar's close box arrive here; CloseQuery decides whether the window really
// closes.
void TOldForm::reject()
{
    if (CloseQuery(model_, prompter_))
        QDialog::reject();
}

// ---- Start window -----------------------------------------------------------------------------------------

TNewFormMain::TNewFormMain(Prompter& prompter, FileDialogs& files, StartWindowModel model, QWidget* parent)
    : QDialog(parent), prompter_(prompter), files_(files), model_(std::move(model))
{
    setObjectName(QStringLiteral("TNewFormMain"));
    setWindowTitle(QStringLiteral("Brightmoor Hearthstead 2 Year Reason Template Builder"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Beginning Year and Month"), this);
    group->setObjectName(QStringLiteral("BeginningGroup"));
    auto* g = new QGridLayout(group);
    BeginningYear = EditableCombo("BeginningYear", group);
    BeginningMonth = EditableCombo("BeginningMonth", group);
    g->addWidget(Label(QStringLiteral("Beginning Year:"), group), 0, 0);
    g->addWidget(BeginningYear, 0, 1);
    g->addWidget(Label(QStringLiteral("Beginning Month"), group), 1, 0);
    g->addWidget(BeginningMonth, 1, 1);
    // When the calendar supplied the range, the note is shown and both combos are disabled in
    // favour of the calendar's values.
    RangeInfo = Label(QStringLiteral("(Range has been defined by the calling Calendar program.)"), group);
    RangeInfo->setObjectName(QStringLiteral("RangeInfo"));
    RangeInfo->setVisible(model_.byCalendar);
    g->addWidget(RangeInfo, 2, 0, 1, 2);
    // The client's name is kept in a hidden edit.
    CalendarName = new QLineEdit(group);
    CalendarName->setObjectName(QStringLiteral("CalendarName"));
    CalendarName->setVisible(false);
    CalendarName->setText(ToQt(model_.calendarName));
    outer->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    // OK is the default button, so Enter presses it; Cancel rejects directly with no question.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    FillCombo(BeginningYear, model_.yearItems, model_.yearText);
    FillCombo(BeginningMonth, model_.monthItems, model_.monthText);
    BeginningYear->setEnabled(!model_.byCalendar);
    BeginningMonth->setEnabled(!model_.byCalendar);
    connect(ok, &QPushButton::clicked, this, &TNewFormMain::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TNewFormMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // activated_ keeps the greeting to the first show only; the single-shot timer shows it once
    // the window is on screen.
    if (activated_)
        return;
    activated_ = true;
    QTimer::singleShot(0, this, [this] { GreetStart(model_, prompter_); });
}

void TNewFormMain::BitBtn1Click()
{
    model_.yearText = FromQt(BeginningYear->currentText());
    model_.monthText = FromQt(BeginningMonth->currentText());
    StartFocus focus = StartFocus::None;
    const auto start = CheckStart(model_, prompter_, focus);
    if (!start) {
        (focus == StartFocus::Year ? BeginningYear : BeginningMonth)->setFocus();
        return;
    }
    // The list window runs modally with this window as its parent; a list file, if one was set, is
    // opened first. Whatever the list window returns, the start window then accepts.
    TOldForm list(prompter_, files_, start->year, start->month, model_.calendarName, model_.clientFolder,
                  this);
    if (listFile_)
        list.OpenAtStart(*listFile_);
    list.exec();
    accept();
}

} // namespace hs::quill
