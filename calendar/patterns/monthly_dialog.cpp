/*
 * Builds the ordinal row that the monthly dialogs share. Six radio buttons in one QButtonGroup
 * form an exclusive choice. A click writes that button's ordinal into the shared
 * PatternDialogState and calls ChoiceChanged. LoadPatternChoice checks the button that matches the
 * stored ordinal. The overnight and day-visit dialogs differ only in caption.
 */
#include "monthly_dialog.h"

#include "monthly_patterns.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace hs {

TMonthlyDialog::TMonthlyDialog(AppContext& ctx, PatternDialogState& dialog, const QString& caption, QWidget* parent)
    : TPatternDialog(ctx, dialog, caption, parent)
{
    auto* choice = new QWidget(this);
    auto* grid = new QGridLayout(choice);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(choice);
    static constexpr std::array<const char*, 6> names = {"FirstBox",  "SecondBox", "ThirdBox",
                                                         "FourthBox", "FifthBox",  "LastBox"};
    static constexpr std::array<const char*, 6> captions = {"1st", "2nd", "3rd", "4th", "5th", "Last"};
    // The sixth box stores kLastOrdinal rather than 6.
    static constexpr std::array<int, 6> ordinals = {1, 2, 3, 4, 5, kLastOrdinal};
    grid->addWidget(new QLabel(QStringLiteral("Every "), choice), 1, 0);
    for (int i = 0; i < 6; ++i) {
        const auto n = static_cast<std::size_t>(i);
        grid->addWidget(new QLabel(QString::fromLatin1(captions[n]), choice), 0, i + 1, Qt::AlignHCenter);
        auto* box = new QRadioButton(choice);
        box->setObjectName(QString::fromLatin1(names[n]));
        box->setAccessibleName(QString::fromLatin1(captions[n]));
        // The group ids 0..5 match the boxes_ indexes.
        group->addButton(box, i);
        grid->addWidget(box, 1, i + 1, Qt::AlignHCenter);
        boxes_[n] = box;
        connect(box, &QRadioButton::clicked, this, [this, n] {
            dialog_.Ordinal = ordinals[n];
            ChoiceChanged();
        });
    }
    grid->addWidget(new QLabel(QStringLiteral("(Select one)"), choice), 2, 1, 1, 6, Qt::AlignHCenter);
    grid->setRowStretch(3, 1);
    // The row is handed to the base dialog, and then the stored ordinal is shown.
    SetPatternChoice(choice);
    LoadPatternChoice();
}

void TMonthlyDialog::LoadPatternChoice()
{
    // This returns while boxes_ still holds nulls, which is the case until this constructor has
    // filled it.
    if (!boxes_[0])
        return;
    const int ordinal = dialog_.Ordinal;
    // Ordinals 1..5 check boxes 0..4. Any other value, such as kLastOrdinal (10) or 0, checks the
    // Last box.
    boxes_[ordinal >= 1 && ordinal <= 5 ? static_cast<std::size_t>(ordinal - 1) : 5]->setChecked(true);
}

TOversPerMonth::TOversPerMonth(AppContext& ctx, PatternDialogState& dialog, QWidget* parent)
    : TMonthlyDialog(ctx, dialog, QStringLiteral("Monthly Patterns for Overnights"), parent)
{
}

TDaysPerMonth::TDaysPerMonth(AppContext& ctx, PatternDialogState& dialog, QWidget* parent)
    : TMonthlyDialog(ctx, dialog, QStringLiteral("Monthly Patterns for Day Visits"), parent)
{
}

} // namespace hs
