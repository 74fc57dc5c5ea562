#include "custom_patterns_dialog.h"

#include "range_controls.h"
#include "repeat_pattern_editor.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/preview_hook.h"
#include "platform/qt_time_chooser.h"
#include "platform/text_codec.h"

#include <algorithm>
#include <tuple>

namespace hs {

namespace {

const char* FieldName(CustomTimeField field)
{
    switch (field) {
    case CustomTimeField::ONStrtTime:
        return "ONStrtTime";
    case CustomTimeField::ONEndTime:
        return "ONEndTime";
    case CustomTimeField::DVStrtTime:
        return "DVStrtTime";
    default:
        return "DVEndTime";
    }
}

} // namespace

TCustomPatterns::TCustomPatterns(AppContext& ctx, CustomPatternsState& dialog, QWidget* parent)
    : QDialog(parent), ctx_(ctx), dialog_(dialog)
{
    setWindowTitle(QStringLiteral("Apply a Custom Pattern"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);

    auto* choice = new QGroupBox(QStringLiteral("Select a Custom Pattern"), this);
    choice->setObjectName(QStringLiteral("GroupBox1"));
    choice->setToolTip(QStringLiteral("Select Pattern and Dates"));
    auto* choiceLayout = new QHBoxLayout(choice);
    auto* rangeGrid = new QGridLayout;
    range_ = new RangeControls(dialog_.range, choice, rangeGrid, 0, QStringLiteral("Start On"),
                               QStringLiteral("End On"));
    rangeGrid->setRowStretch(4, 1);
    choiceLayout->addLayout(rangeGrid);
    choiceLayout->addSpacing(12);
    auto* listSide = new QGridLayout;
    listSide->addWidget(new QLabel(QStringLiteral("Select a Pattern from the list -->"), choice), 0, 0,
                        Qt::AlignTop);
    PatternList = new QListWidget(choice);
    PatternList->setObjectName(QStringLiteral("PatternList"));
    PatternList->setSelectionMode(QAbstractItemView::SingleSelection);
    PatternList->setMinimumWidth(240);
    listSide->addWidget(PatternList, 0, 1, 1, 2);
    PatternNameLabel = new QLabel(choice);
    PatternNameLabel->setObjectName(QStringLiteral("PatternNameLabel"));
    PatternLabel = new QLabel(choice);
    PatternLabel->setObjectName(QStringLiteral("PatternLabel"));
    int row = 1;
    for (auto [caption, label] : {std::pair{"Selected Pattern Name:", PatternNameLabel},
                                  std::pair{"Selected Pattern:", PatternLabel}}) {
        label->setTextFormat(Qt::PlainText);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        listSide->addWidget(new QLabel(QString::fromLatin1(caption), choice), row, 0, Qt::AlignRight);
        listSide->addWidget(label, row, 1, 1, 2);
        ++row;
    }
    listSide->setColumnStretch(2, 1);
    choiceLayout->addLayout(listSide, 1);
    outer->addWidget(choice);

    auto* times = new QHBoxLayout;
    struct TimeGroup
    {
        const char* title;
        const char* groupName;
        CustomTimeField start, end;
        QLineEdit** startEdit;
        QLineEdit** endEdit;
    };
    for (const TimeGroup& g :
         {TimeGroup{"OverNight Pickup/Dropoff Times ", "ONTimeGroup", CustomTimeField::ONStrtTime,
                    CustomTimeField::ONEndTime, &ONStrtTime, &ONEndTime},
          TimeGroup{"Day Visit Pickup/Dropoff Times", "DVTimeGroup", CustomTimeField::DVStrtTime,
                    CustomTimeField::DVEndTime, &DVStrtTime, &DVEndTime}}) {
        auto* group = new QGroupBox(QString::fromLatin1(g.title), this);
        group->setObjectName(QString::fromLatin1(g.groupName));
        auto* grid = new QGridLayout(group);
        int r = 0;
        for (auto [caption, field, edit] : {std::tuple{"Pickup Time:", g.start, g.startEdit},
                                            std::tuple{"Dropoff Time:", g.end, g.endEdit}}) {
            auto* e = new QLineEdit(group);
            e->setObjectName(QString::fromLatin1(FieldName(field)));
            e->setReadOnly(true);
            e->setMaxLength(static_cast<int>(kMaxTime));
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:00PM")) * 2);
            e->setCursor(Qt::PointingHandCursor);
            e->installEventFilter(this);
            *edit = e;
            auto* button = new QToolButton(group);
            button->setObjectName(QString::fromLatin1(FieldName(field)) + QStringLiteral("Btn"));
            button->setText(QStringLiteral("..."));
            button->setToolTip(QString::fromLatin1(caption).chopped(1));
            connect(button, &QToolButton::clicked, this, [this, field] { PickTime(field); });
            grid->addWidget(new QLabel(QString::fromLatin1(caption), group), r, 0);
            grid->addWidget(e, r, 1);
            grid->addWidget(button, r, 2);
            ++r;
        }
        grid->setColumnStretch(3, 1);
        times->addWidget(group);
    }
    outer->addLayout(times);

    auto* reasonGroup = new QGroupBox(QStringLiteral("Reason"), this);
    reasonGroup->setObjectName(QStringLiteral("ReasonGroup"));
    auto* reasonLayout = new QVBoxLayout(reasonGroup);
    Alias = new QLineEdit(reasonGroup);
    Alias->setObjectName(QStringLiteral("Alias"));
    Alias->setMaxLength(static_cast<int>(kMaxEditorReason));
    reasonLayout->addWidget(Alias);
    auto* caution =
        new QLabel(QStringLiteral("Caution:  If you change the reason from the default you may be unable "
                                  "to automatically remove it later unless you\ncan re-enter the reason "
                                  "EXACTLY as has been previously entered on the calendar."),
                   reasonGroup);
    caution->setObjectName(QStringLiteral("CautionLabel"));
    caution->setStyleSheet(QStringLiteral("color: #c00000;"));
    reasonLayout->addWidget(caution);
    outer->addWidget(reasonGroup);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    ApplyStandardBtn = makeButton("ApplyStandardBtn", QStringLiteral("&Apply"),
                                  QStringLiteral("Add and Mark day visits to Calendar"));
    RemoveCustPatBtn = makeButton("RemoveCustPatBtn", QStringLiteral("&Remove"),
                                  QStringLiteral("Remove marked days from Calendar"));
    PreviewBtn = makeButton("PreviewBtn", QStringLiteral("&Preview"), QString());
    PreviewBtn->setEnabled(static_cast<bool>(PreviewHook()));
    connect(PreviewBtn, &QPushButton::clicked, this, [] {
        if (PreviewHook())
            PreviewHook()();
    });
    UndoBtn = makeButton("UndoBtn", QStringLiteral("&Undo"),
                         QStringLiteral("Undo your last Apply or Remove Operation"));
    buttons->addStretch();
    BitBtn1 =
        makeButton("BitBtn1", QStringLiteral("&Save/Close"), QStringLiteral("Save your changes and close."));
    CancelBtn =
        makeButton("CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Exit and throw away all changes!"));
    outer->addLayout(buttons);

    // Every click chooses (also on the chosen line, to take its name back into the reason); a selection
    // moved by the keyboard chooses too, one moved by the mouse waits for its click.
    connect(PatternList, &QListWidget::itemClicked, this, &TCustomPatterns::PatternListClick);
    connect(PatternList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!loading_ && QApplication::mouseButtons() == Qt::NoButton)
            PatternListClick();
    });
    connect(Alias, &QLineEdit::textChanged, this, &TCustomPatterns::AliasChange);
    connect(ApplyStandardBtn, &QPushButton::clicked, this, &TCustomPatterns::ApplyStandardBtnClick);
    connect(RemoveCustPatBtn, &QPushButton::clicked, this, &TCustomPatterns::RemoveCustPatBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &TCustomPatterns::UndoBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TCustomPatterns::BitBtn1Click);
    connect(CancelBtn, &QPushButton::clicked, this, &TCustomPatterns::CancelBtnClick);
}

TCustomPatterns::~TCustomPatterns()
{
    // A window destroyed while shown still ends its showing.
    if (dialog_.Prepared)
        PatternDialogClosed(dialog_);
}

void TCustomPatterns::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (dialog_.Prepared)
        return;
    const bool open = OpenCustomPatterns(dialog_, ctx_);
    LoadControls();
    if (!open) {
        // Nothing to apply: the dialog closes as soon as it has come up.
        QTimer::singleShot(0, this, [this] { done(Rejected); });
        return;
    }
    PatternList->setFocus();
}

void TCustomPatterns::LoadControls()
{
    loading_ = true;
    range_->Load();
    PatternList->clear();
    for (const std::string& line : dialog_.PatternList)
        PatternList->addItem(ToQt(line));
    PatternNameLabel->setText(ToQt(dialog_.ChosenName));
    PatternLabel->setText(ToQt(dialog_.ChosenLetters));
    Alias->setText(ToQt(dialog_.Alias));
    LoadTimes();
    ApplyStandardBtn->setEnabled(dialog_.ApplyEnabled);
    UndoBtn->setEnabled(dialog_.UndoEnabled);
    loading_ = false;
}

void TCustomPatterns::LoadTimes()
{
    ONStrtTime->setText(ToQt(dialog_.ONStrtTime));
    ONEndTime->setText(ToQt(dialog_.ONEndTime));
    DVStrtTime->setText(ToQt(dialog_.DVStrtTime));
    DVEndTime->setText(ToQt(dialog_.DVEndTime));
}

void TCustomPatterns::PatternListClick()
{
    int row = -1;
    for (const QListWidgetItem* item : PatternList->selectedItems())
        row = row < 0 ? PatternList->row(item) : std::min(row, PatternList->row(item));
    if (row < 0)
        return;
    ChooseCustomPattern(dialog_, row, ctx_.prompter);
    PatternNameLabel->setText(ToQt(dialog_.ChosenName));
    PatternLabel->setText(ToQt(dialog_.ChosenLetters));
    loading_ = true;
    Alias->setText(ToQt(dialog_.Alias));
    loading_ = false;
}

void TCustomPatterns::AliasChange(const QString& text)
{
    if (loading_)
        return;
    const std::string typed = FromQt(text);
    dialog_.Alias = CheckPatternNameText(typed, ctx_.prompter);
    if (dialog_.Alias != typed)
        Alias->setText(ToQt(dialog_.Alias));
}

void TCustomPatterns::PickTime(CustomTimeField field)
{
    QLineEdit* edit = findChild<QLineEdit*>(QString::fromLatin1(FieldName(field)));
    if (auto* chooser = dynamic_cast<QtTimeChooser*>(&ctx_.times)) {
        // The picker opens below the field it sets.
        chooser->SetNextPosition(edit->mapToGlobal(QPoint(0, edit->height() * 2)));
        chooser->SetNextTitle(ToQt(CustomPickerTitle(field)));
    }
    if (PickCustomPatternTime(dialog_, ctx_, field))
        LoadTimes();
}

void TCustomPatterns::AfterOperation(const CustomPatternResult& result)
{
    // The checks may have put typed texts into their items' spelling.
    range_->Load();
    UndoBtn->setEnabled(dialog_.UndoEnabled);
    range_->Focus(result.focus);
}

void TCustomPatterns::ApplyStandardBtnClick()
{
    range_->Store();
    AfterOperation(ApplyCustomPattern(dialog_, ctx_));
}

void TCustomPatterns::RemoveCustPatBtnClick()
{
    range_->Store();
    AfterOperation(RemoveCustomPattern(dialog_, ctx_));
}

void TCustomPatterns::UndoBtnClick()
{
    UndoPattern(dialog_, ctx_);
    UndoBtn->setEnabled(dialog_.UndoEnabled);
}

void TCustomPatterns::BitBtn1Click()
{
    SaveClosePattern(dialog_);
    accept();
}

void TCustomPatterns::CancelBtnClick()
{
    if (CancelPattern(dialog_, ctx_))
        QDialog::reject();
}

void TCustomPatterns::reject()
{
    if (CloseBoxQuery(dialog_, ctx_))
        QDialog::reject();
}

void TCustomPatterns::done(int result)
{
    PatternDialogClosed(dialog_);
    QDialog::done(result);
}

bool TCustomPatterns::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (auto field : {CustomTimeField::ONStrtTime, CustomTimeField::ONEndTime,
                           CustomTimeField::DVStrtTime, CustomTimeField::DVEndTime}) {
            if (watched->objectName() == QLatin1String(FieldName(field))) {
                PickTime(field);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hs
