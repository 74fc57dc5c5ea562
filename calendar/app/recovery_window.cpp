/*
 * Builds the question window for unsaved changes a run left behind, and ties the recovery keeper
 * to the main window's lifecycle. TRecoverChanges shows one of two button sets, depending on
 * whether the copy is damaged; Answer or reject stores the result that Ask returns once its modal
 * loop ends. After Attach, CalendarRecovery answers the shell's OfferRecovery hook by offering the
 * copies and adopting the recovered one, while its timer and the NothingUnsaved hook drive Tick.
 * Closing sets closed_, stops the timer and removes the copy, after which Tick does nothing.
 */
#include "recovery_window.h"

#include "app/lifecycle_window.h"
#include "core/tbrm_main_calendar.h"
#include "platform/qt_prompter.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace hs {

TRecoverChanges::TRecoverChanges(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoverChanges"));
    // The caption is taken with its explicit size, so it need not end in a null character.
    setWindowTitle(QString::fromLatin1(kRecoveryCaption.data(), static_cast<int>(kRecoveryCaption.size())));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Icon = new QLabel(this);
    Icon->setAlignment(Qt::AlignTop);
    QuestionLabel = new QLabel(this);
    QuestionLabel->setObjectName(QStringLiteral("QuestionLabel"));
    QuestionLabel->setWordWrap(true);
    // Paths and client names as they are, never markup.
    QuestionLabel->setTextFormat(Qt::PlainText);
    QuestionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(Icon);
    top->addSpacing(8);
    top->addWidget(QuestionLabel, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Each button records its answer through Answer, which accepts the dialog; No and Delete both
    // give Discard.
    auto add = [&](const QString& caption, const char* name, RecoveryAnswer answer) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, answer] { Answer(answer); });
        buttons->addWidget(b);
        return b;
    };
    YesBtn = add(QStringLiteral("&Yes"), "YesBtn", RecoveryAnswer::Recover);
    NoBtn = add(QStringLiteral("&No"), "NoBtn", RecoveryAnswer::Discard);
    LaterBtn = add(QStringLiteral("&Later"), "LaterBtn", RecoveryAnswer::Later);
    KeepAsideBtn = add(QStringLiteral("&Keep Aside"), "KeepAsideBtn", RecoveryAnswer::KeepAside);
    DeleteBtn = add(QStringLiteral("&Delete"), "DeleteBtn", RecoveryAnswer::Discard);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(460);
}

RecoveryAnswer TRecoverChanges::Ask(std::string_view text, bool damaged)
{
    damaged_ = damaged;
    // Preset to the answer that loses nothing, so this answer stands when the modal loop ends
    // without a button.
    answer_ = damaged ? RecoveryAnswer::KeepAside : RecoveryAnswer::Later;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const auto icon = damaged ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxQuestion;
    Icon->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size, size));
    QuestionLabel->setText(MessageText(text));
    // Both sets are set on every call, so a window asked again shows only the set that fits this
    // copy.
    for (QPushButton* b : {YesBtn, NoBtn, LaterBtn})
        b->setVisible(!damaged);
    for (QPushButton* b : {KeepAsideBtn, DeleteBtn})
        b->setVisible(damaged);
    QPushButton* preferred = damaged ? KeepAsideBtn : YesBtn;
    preferred->setDefault(true);
    preferred->setFocus(Qt::OtherFocusReason);
    // The text and the visible buttons have just changed, so the window is resized to fit them
    // before it is shown.
    adjustSize();
    exec();
    return answer_;
}

void TRecoverChanges::Answer(RecoveryAnswer answer)
{
    answer_ = answer;
    accept();
}

void TRecoverChanges::reject()
{
    // Escape and the close box keep the copy: the answer that loses nothing.
    answer_ = damaged_ ? RecoveryAnswer::KeepAside : RecoveryAnswer::Later;
    QDialog::reject();
}

RecoveryAnswer QtRecoveryQuestion::Ask(std::string_view text, bool damaged)
{
    // A fresh window for each question, destroyed when Ask returns; a parent that is gone leaves
    // the window without one.
    TRecoverChanges window(parent_);
    return window.Ask(text, damaged);
}

CalendarRecovery::CalendarRecovery(AppContext& ctx, LifecycleShell& shell, std::filesystem::path folder)
    : ctx_(ctx), shell_(shell), folder_(std::move(folder)),
      keeper_(folder_, NewRecoveryId(Now(), QCoreApplication::applicationPid()))
{
    timer_.setInterval(kTickInterval);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void CalendarRecovery::Attach(TBRMMainCalendar& window)
{
    window_ = &window;
    // Files() dereferences the shell's file commands, so the shell must already have them.
    shell_.OfferRecovery = [this] { return OfferCopies(); };
    shell_.Closing = [this] {
        // The user saved or chose to close without saving: nothing is left to recover.
        closed_ = true;
        timer_.stop();
        keeper_.Remove();
    };
    // Saving or giving up the changes ticks at once, instead of waiting up to one kTickInterval
    // (500 ms) for the timer.
    shell_.Files().view.NothingUnsaved = [this] { Tick(); };
    timer_.start();
}

bool CalendarRecovery::OfferCopies()
{
    QtRecoveryQuestion asked(window_);
    RecoveryQuestion& question = Question ? *Question : asked;
    // Each chosen copy is opened from its bytes with the client file named in its side record, and
    // with an empty actual record when the copy has none.
    const auto recovered = OfferRecoveryCopies(folder_, question, [this](const RecoveryCopy& copy) {
        return shell_.Files().OpenRecovered(copy.Bytes, copy.Side->ClientFile,
                                            copy.Actual.value_or(ActualRecord{}));
    });
    if (!recovered)
        return false;
    // The keeper adopts the recovered copy before true tells the shell to keep the start wizard
    // away.
    keeper_.Adopt(*recovered);
    return true;
}

void CalendarRecovery::Tick()
{
    // After Closing has removed the copy, neither a late timeout nor a NothingUnsaved call reaches
    // the keeper.
    if (closed_)
        return;
    // The keeper gets two times: its own clock's time, and Now for the time written into the side
    // file.
    keeper_.Tick(ctx_.state, shell_.Files().ClientFile, RecoveryKeeper::Clock::now(), Now());
}

} // namespace hs
