/*
 * Builds the Qt windows of the three country holiday dialogs around a HolidayDialogModel, which
 * owns all row state; the widgets only mirror it. The constructor lays out two tabs that share one
 * group box. BuildRows creates a checkbox, two read-only time boxes and a No-Nap box for each
 * table row, following HolidaySections. SyncRows copies the model's rows into those controls with
 * syncing_ set, so the handlers do not feed programmatic changes back into the model. Clicks reach
 * the model through lambdas and the event filter; showEvent activates the model on each
 * programmatic show, and done deactivates it.
 */
#include "holiday_dialogs.h"

#include "core/preview_hook.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt_time_chooser.h"
#include "platform/text_codec.h"

namespace hs {

namespace {

// Fixed pixel width of each time box; kPickerHeight is the room kept free below the picker's top
// edge so the picker stays on screen.
constexpr int kTimeBoxWidth = 82;
constexpr int kPickerHeight = 180;

// A false `white` paints the box with the palette's Button colour, which makes it look out of use.
void SetBoxColour(QLineEdit* box, bool white)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, white ? QColor(Qt::white) : box->palette().color(QPalette::Button));
    box->setPalette(p);
}

QLabel* HeaderLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// Only ASCII letters and digits are kept, so "Valentine's Day" gives ValentinesDay and
// ValentinesStrt. A trailing "Day" is dropped from the stem only when something remains, so a
// caption of just "Day" gives DayStrt.
HolidayControlNames HolidayControlNamesFor(std::string_view caption)
{
    QString name;
    for (char c : caption) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name += QLatin1Char(c);
    }
    // "Christmas Day" gives ChristmasDay, ChristmasStrt, ChristmasEnd and ChristmasNoNap.
    QString stem = name;
    if (stem.endsWith(QLatin1String("Day")) && stem.size() > 3)
        stem.chop(3);
    return {name, stem + QStringLiteral("Strt"), stem + QStringLiteral("End"), stem + QStringLiteral("NoNap")};
}

// `yearColour` colours the selected-year label, and `applyName` becomes the Apply button's object
// name, so each country's dialog keeps its own control names.
HolidayDialog::HolidayDialog(AppContext& ctx, Country country, bool overnight, const QColor& yearColour,
                             const QString& applyName, QWidget* parent)
    : QDialog(parent), ctx_(ctx), model_(ctx, country, overnight)
{
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(ToQt(model_.Caption()));

    auto* outer = new QVBoxLayout(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    // The pages get their layouts now, so page->layout() is never null when TabChanged moves the
    // group box.
    new QVBoxLayout(TabSheet1);
    new QVBoxLayout(TabSheet2);
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    outer->addWidget(PageControl1);

    // One group box serves both tabs; it moves to the page that is shown.
    HolidayBox = new QGroupBox(TabSheet1);
    HolidayBox->setObjectName(QStringLiteral("HolidayBox"));
    TabSheet1->layout()->addWidget(HolidayBox);
    auto* boxLayout = new QVBoxLayout(HolidayBox);

    auto* top = new QHBoxLayout;
    SelectedYear = new QLabel(HolidayBox);
    SelectedYear->setObjectName(QStringLiteral("SelectedYear"));
    QFont yf = SelectedYear->font();
    yf.setBold(true);
    yf.setPointSizeF(yf.pointSizeF() * 1.2);
    SelectedYear->setFont(yf);
    QPalette yp = SelectedYear->palette();
    yp.setColor(QPalette::WindowText, yearColour);
    SelectedYear->setPalette(yp);
    top->addWidget(SelectedYear);
    top->addStretch(1);
    applyBtn_ = new QPushButton(QStringLiteral("&Apply"), HolidayBox);
    applyBtn_->setObjectName(applyName);
    // With autoDefault off, a button does not become the default when it takes focus, so Enter
    // does not press it.
    applyBtn_->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("&Preview"), HolidayBox);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setToolTip(QStringLiteral("Preview your Calendar"));
    // Preview is enabled only if a preview hook is set when the dialog is built.
    BitBtn1->setEnabled(static_cast<bool>(PreviewHook()));
    // The preview shows the calendar as Apply would leave it, before anything is applied.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // With no trial hook, the plain hook previews the calendar as it stands. With a trial
        // hook, the model's trial is shown; if the time check fails, the focus goes to the failing
        // row's pickup box.
        if (!PreviewTrialHook()) {
            if (PreviewHook())
                PreviewHook()();
            return;
        }
        if (const auto trial = model_.Trial())
            PreviewTrialHook()(*trial);
        else if (auto row = model_.ErrorRow())
            rows_[*row].Strt->setFocus(Qt::OtherFocusReason);
    });
    // The filter watches Apply's focus-in events so that tabbing onto it runs the time check.
    applyBtn_->installEventFilter(this);
    top->addWidget(applyBtn_);
    top->addWidget(BitBtn1);
    boxLayout->addLayout(top);

    auto* rowsHost = new QWidget(HolidayBox);
    BuildRows(rowsHost);
    boxLayout->addWidget(rowsHost);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CloseBtn = new QPushButton(QStringLiteral("&Save/Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    buttons->addWidget(CloseBtn);
    buttons->addWidget(CancelBtn);
    outer->addLayout(buttons);
    // The dialog is fixed at the size its layout asks for.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(PageControl1, &QTabWidget::currentChanged, this, &HolidayDialog::TabChanged);
    connect(applyBtn_, &QPushButton::clicked, this, &HolidayDialog::ApplyClicked);
    connect(CloseBtn, &QPushButton::clicked, this, &HolidayDialog::SaveCloseClicked);
    // Cancel goes through the overridden reject, which may ask before closing.
    connect(CancelBtn, &QPushButton::clicked, this, &HolidayDialog::reject);
}

void HolidayDialog::BuildRows(QWidget* host)
{
    const auto& table = model_.Table();
    rows_.resize(table.size());
    auto* columns = new QHBoxLayout(host);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(24);

    const auto sections = HolidaySections(model_.GetCountry());
    int columnCount = 0;
    for (const auto& s : sections)
        columnCount = std::max(columnCount, s.Column + 1);

    std::vector<QGridLayout*> grids;
    std::vector<int> nextLine;
    for (int c = 0; c < columnCount; ++c) {
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        grid->setHorizontalSpacing(8);
        grid->addWidget(HeaderLabel(QStringLiteral("Pickup Time"), host), 0, 1, Qt::AlignHCenter);
        grid->addWidget(HeaderLabel(QStringLiteral("Dropoff Time"), host), 0, 2, Qt::AlignHCenter);
        grid->addWidget(HeaderLabel(QStringLiteral("No-Nap"), host), 0, 3, Qt::AlignHCenter);
        columns->addLayout(grid);
        grids.push_back(grid);
        nextLine.push_back(1);
    }

    for (const auto& s : sections) {
        QGridLayout* grid = grids[static_cast<std::size_t>(s.Column)];
        int& line = nextLine[static_cast<std::size_t>(s.Column)];
        if (!s.Heading.empty()) {
            auto* heading = HeaderLabel(ToQt(s.Heading), host);
            QPalette hp = heading->palette();
            hp.setColor(QPalette::WindowText, QColor(0, 0, 128));
            heading->setPalette(hp);
            // A heading spans all four grid columns of its section.
            grid->addWidget(heading, line++, 0, 1, 4);
        }
        for (std::size_t index : s.Rows) {
            const HolidayRow& row = table[index];
            const HolidayControlNames names = HolidayControlNamesFor(row.Caption);
            RowControls& rc = rows_[index];
            rc.Check = new QCheckBox(ToQt(row.Caption), host);
            rc.Check->setObjectName(names.Check);
            rc.Check->setToolTip(ToQt(row.Tooltip));
            rc.Strt = new QLineEdit(host);
            rc.Strt->setObjectName(names.Strt);
            rc.End = new QLineEdit(host);
            rc.End->setObjectName(names.End);
            // The boxes are read-only, so times change only through the picker that the event
            // filter opens.
            for (QLineEdit* box : {rc.Strt, rc.End}) {
                box->setReadOnly(true);
                box->setFixedWidth(kTimeBoxWidth);
                box->setAlignment(Qt::AlignCenter);
                box->installEventFilter(this);
            }
            rc.NoNap = new QCheckBox(host);
            rc.NoNap->setObjectName(names.NoNap);
            rc.NoNap->setToolTip(QStringLiteral("Check if the child will NOT be taking a nap"));
            grid->addWidget(rc.Check, line, 0, Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(rc.Strt, line, 1);
            grid->addWidget(rc.End, line, 2);
            grid->addWidget(rc.NoNap, line, 3, Qt::AlignHCenter);
            ++line;

            // Clicks are ignored while SyncRows is writing the controls or while the dialog is
            // inactive. PaintRow then enables or greys the row's time and No-Nap boxes.
            connect(rc.Check, &QCheckBox::clicked, this, [this, index](bool checked) {
                if (syncing_ || !model_.DialogActive())
                    return;
                model_.SetTicked(index, checked);
                PaintRow(index);
            });
            connect(rc.NoNap, &QCheckBox::clicked, this, [this, index](bool checked) {
                // The model itself ignores this on an unticked or inactive row.
                if (!syncing_)
                    model_.SetNoNap(index, checked);
            });
        }
    }
    // A stretch after each column's last line keeps its rows at the top.
    for (std::size_t c = 0; c < grids.size(); ++c)
        grids[c]->setRowStretch(nextLine[c], 1);
}

void HolidayDialog::showEvent(QShowEvent* event)
{
    // Non-spontaneous show events come from the program showing the dialog, not from the window
    // system, so each open reloads the model from the calendar.
    if (!event->spontaneous()) {
        model_.Activate();
        setWindowTitle(ToQt(model_.Caption()));
        // setCurrentIndex with syncing_ set still moves the group box, but TabChanged skips
        // SelectYear, since Activate has already chosen the first year.
        syncing_ = true;
        PageControl1->setTabText(0, ToQt(model_.TabCaption(0)));
        PageControl1->setTabText(1, ToQt(model_.TabCaption(1)));
        PageControl1->setCurrentIndex(0);
        syncing_ = false;
        SyncRows();
    }
    QDialog::showEvent(event);
}

void HolidayDialog::TabChanged(int index)
{
    QWidget* page = index == 0 ? TabSheet1 : TabSheet2;
    // Adding the box to the new page's layout reparents it, and reparenting hides a widget, so it
    // has to be shown again.
    if (HolidayBox->parentWidget() != page) {
        page->layout()->addWidget(HolidayBox);
        HolidayBox->show();
    }
    if (syncing_)
        return;
    model_.SelectYear(index == 0);
    SyncRows();
}

// Rows that are hidden still get their values written, so they are correct if they show in another
// year.
void HolidayDialog::SyncRows()
{
    syncing_ = true;
    SelectedYear->setText(ToQt(model_.YearLabel()));
    const auto& rows = model_.Rows();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const RowControls& rc = rows_[i];
        const auto& r = rows[i];
        for (QWidget* w : {static_cast<QWidget*>(rc.Check), static_cast<QWidget*>(rc.Strt),
                           static_cast<QWidget*>(rc.End), static_cast<QWidget*>(rc.NoNap)})
            w->setVisible(r.Shown);
        rc.Check->setChecked(r.Choice.Ticked);
        rc.Strt->setText(ToQt(r.Choice.Pickup));
        rc.End->setText(ToQt(r.Choice.Dropoff));
        rc.NoNap->setChecked(r.Choice.NoNap);
        PaintRow(i);
    }
    syncing_ = false;
}

void HolidayDialog::PaintRow(std::size_t row)
{
    const RowControls& rc = rows_[row];
    // Both ticked rows and calendar-marked rows are painted white; only the tick decides.
    const bool ticked = model_.Rows()[row].Choice.Ticked;
    for (QLineEdit* box : {rc.Strt, rc.End}) {
        SetBoxColour(box, ticked);
        // An unticked row's times are not in use: Tab passes them by, as it passes its No-Nap box.
        box->setEnabled(ticked);
    }
    rc.NoNap->setEnabled(ticked);
}

bool HolidayDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == applyBtn_ && event->type() == QEvent::FocusIn) {
        // Tabbing onto Apply checks the times at once; a mouse press is checked by the click itself, so
        // that no message box interrupts the click.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The check is deferred with a zero timer, so any message box appears after the focus
        // change has finished. The focus event itself is not consumed.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && model_.DialogActive())
            QTimer::singleShot(0, this, [this] { CheckTimesOnFocus(); });
        return QDialog::eventFilter(watched, event);
    }
    const bool click = event->type() == QEvent::MouseButtonPress &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    bool key = false;
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        key = k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter;
    }
    // A left click, Space, Return or Enter on a time box opens the picker. Returning true keeps
    // the event from the line edit.
    if (click || key) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (watched == rows_[i].Strt || watched == rows_[i].End) {
                PickTime(i, watched == rows_[i].Strt);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HolidayDialog::PickTime(std::size_t row, bool pickup)
{
    if (!model_.DialogActive() || !model_.Rows()[row].Choice.Ticked)
        return;
    const RowControls& rc = rows_[row];
    QLineEdit* box = pickup ? rc.Strt : rc.End;
    if (auto* chooser = dynamic_cast<QtTimeChooser*>(&ctx_.times)) {
        // Just below the box; moved up while the picker (140 pixels and its frame) would leave the screen.
        QPoint at = box->mapToGlobal(QPoint(0, 25));
        // Example: a box whose global top is 950 gives y 975; with the screen's available bottom
        // at 1040, y is clamped to 1040 - 180 = 860.
        if (const QScreen* screen = box->screen()) {
            const int bottom = screen->availableGeometry().bottom();
            at.setY(std::min(at.y(), bottom - kPickerHeight));
        }
        chooser->SetNextPosition(at);
    }
    model_.PickTime(row, pickup);
    const auto& choice = model_.Rows()[row].Choice;
    // The box is rewritten from the model even when the pick was cancelled, in which case it keeps
    // the same text.
    box->setText(ToQt(pickup ? choice.Pickup : choice.Dropoff));
    SetBoxColour(box, true);
    // Pending paint and input events are processed before returning.
    QApplication::processEvents();
}

void HolidayDialog::CheckTimesOnFocus()
{
    // Runs from the deferred timer. If Apply has lost the focus in the meantime, or the times
    // pass, nothing happens.
    if (!applyBtn_->hasFocus() || model_.CheckTimes())
        return;
    if (auto row = model_.ErrorRow())
        rows_[*row].Strt->setFocus(Qt::OtherFocusReason);
}

void HolidayDialog::ApplyClicked()
{
    if (!model_.Apply()) {
        if (auto row = model_.ErrorRow())
            rows_[*row].Strt->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After a successful Apply, the controls show the calendar as the model reloaded it.
    SyncRows();
}

void HolidayDialog::SaveCloseClicked()
{
    model_.SaveClose();
    accept();
}

void HolidayDialog::reject()
{
    // Escape also reaches this through QDialog's own key handling.
    if (model_.RequestCancel())
        QDialog::reject();
}

void HolidayDialog::closeEvent(QCloseEvent* event)
{
    // The close box asks only while the dialog is visible. done(Rejected) is called directly, so
    // RequestCancel does not ask a second time.
    if (!isVisible() || model_.RequestCloseBox()) {
        event->accept();
        done(QDialog::Rejected);
    } else {
        event->ignore();
    }
}

void HolidayDialog::done(int result)
{
    // accept, reject and the close box all end here, so the model is deactivated and late clicks
    // are ignored.
    model_.Deactivate();
    QDialog::done(result);
}

// Each country's dialog passes its country, the colour of its year label and the object name of
// its Apply button.
TSRHolidays::TSRHolidays(AppContext& ctx, bool overnight, QWidget* parent)
    : HolidayDialog(ctx, Country::UnitedStates, overnight, QColor(128, 0, 0), QStringLiteral("BitBtn2"), parent)
{
    setObjectName(QStringLiteral("SRHolidays"));
}

TUnitedKingdom::TUnitedKingdom(AppContext& ctx, bool overnight, QWidget* parent)
    : HolidayDialog(ctx, Country::UnitedKingdom, overnight, QColor(0, 0, 128), QStringLiteral("ApplyClose"),
                    parent)
{
    setObjectName(QStringLiteral("UnitedKingdom"));
}

TCanadianHolidays::TCanadianHolidays(AppContext& ctx, bool overnight, QWidget* parent)
    : HolidayDialog(ctx, Country::Canada, overnight, QColor(255, 0, 0), QStringLiteral("ApplyClose"), parent)
{
    setObjectName(QStringLiteral("CanadianHolidays"));
}

} // namespace hs
