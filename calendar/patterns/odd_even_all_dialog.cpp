/*
 * Builds the Odd/Even/All choice as three exclusive radio buttons under their word labels and
 * hands it to the shared pattern frame. Two subclasses differ only in their window caption, one
 * for overnight stays and one for day visits. A click stores the button's word in the shared
 * dialog state and has the frame rewrite the default reason. LoadPatternChoice works the other
 * way, checking the button that matches the stored word.
 */
#include "odd_even_all_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace hs {

TOddEvenAllDialog::TOddEvenAllDialog(AppContext& ctx, PatternDialogState& dialog, const QString& caption,
                                     QWidget* parent)
    : TPatternDialog(ctx, dialog, caption, parent)
{
    auto* choice = new QWidget(this);
    auto* grid = new QGridLayout(choice);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(choice);
    static constexpr std::array<const char*, 3> names = {"FirstBox", "SecondBox", "ThirdBox"};
    static constexpr std::array<const char*, 3> words = {"Odd", "Even", "All"};
    grid->addWidget(new QLabel(QStringLiteral("Choose"), choice), 1, 0);
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<std::size_t>(i);
        grid->addWidget(new QLabel(QString::fromLatin1(words[n]), choice), 0, i + 1, Qt::AlignHCenter);
        auto* box = new QRadioButton(choice);
        box->setObjectName(QString::fromLatin1(names[n]));
        box->setAccessibleName(QString::fromLatin1(words[n]));
        group->addButton(box, i);
        grid->addWidget(box, 1, i + 1, Qt::AlignHCenter);
        boxes_[n] = box;
        // The handler listens to clicked rather than toggled. Qt does not emit clicked from
        // setChecked, so LoadPatternChoice can check a box without replacing a reason the user
        // typed.
        connect(box, &QRadioButton::clicked, this, [this, n] {
            dialog_.PatternWord = words[n];
            ChoiceChanged();
        });
    }
    grid->addWidget(new QLabel(QStringLiteral("(Select one)"), choice), 2, 1, 1, 3, Qt::AlignHCenter);
    grid->setRowStretch(3, 1);
    SetPatternChoice(choice);
    LoadPatternChoice();
}

void TOddEvenAllDialog::LoadPatternChoice()
{
    // Nothing happens while the boxes are not made yet.
    if (!boxes_[0])
        return;
    // Any word other than "Even" or "All", "Odd" and an empty or unknown word included, checks the
    // first box.
    const std::size_t i = dialog_.PatternWord == "Even" ? 1 : dialog_.PatternWord == "All" ? 2 : 0;
    boxes_[i]->setChecked(true);
}

TOddEvenAllON::TOddEvenAllON(AppContext& ctx, PatternDialogState& dialog, QWidget* parent)
    : TOddEvenAllDialog(ctx, dialog, QStringLiteral("Select Odd/Even/All Patterns for Overnight Stays"), parent)
{
}

TOddEvenAllDV::TOddEvenAllDV(AppContext& ctx, PatternDialogState& dialog, QWidget* parent)
    : TOddEvenAllDialog(ctx, dialog, QStringLiteral("Select All/Even/Odd Patterns for Day Visits"), parent)
{
}

} // namespace hs
