#pragma once

#include "core/app_context.h"
#include "core/recovery.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>

class QLabel;
class QPushButton;

namespace hs {

class LifecycleShell;
class TBRMMainCalendar;

// "Recover Unsaved Changes": Yes (the default), No and Later for a good copy; Keep Aside (the default) and
// Delete for a damaged one. Closing the window answers Later or Keep Aside, so nothing is lost by it.
class TRecoverChanges final : public QDialog
{
    Q_OBJECT
public:
    explicit TRecoverChanges(QWidget* parent = nullptr);
    // Shows the window modally with `text` ("\n\r" is a line break).
    RecoveryAnswer Ask(std::string_view text, bool damaged);

    void reject() override;

private:
    void Answer(RecoveryAnswer answer);

    QLabel* Icon = nullptr;
    QLabel* QuestionLabel = nullptr;
    QPushButton* YesBtn = nullptr;
    QPushButton* NoBtn = nullptr;
    QPushButton* LaterBtn = nullptr;
    QPushButton* KeepAsideBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    bool damaged_ = false;
    RecoveryAnswer answer_ = RecoveryAnswer::Later;
};

// The question as the program asks it: the window above, over `parent`.
class QtRecoveryQuestion final : public RecoveryQuestion
{
public:
    explicit QtRecoveryQuestion(QWidget* parent) : parent_(parent) {}
    RecoveryAnswer Ask(std::string_view text, bool damaged) override;

private:
    QPointer<QWidget> parent_;
};

// Recovery around the main window: at the first activation the copies a run left behind are offered
// (before the start wizard); while the calendar has unsaved changes a timer keeps its copy; saving,
// giving the changes up or closing the window by choice removes it.
class CalendarRecovery final
{
public:
    CalendarRecovery(AppContext& ctx, LifecycleShell& shell, std::filesystem::path folder);
    CalendarRecovery(const CalendarRecovery&) = delete;
    CalendarRecovery& operator=(const CalendarRecovery&) = delete;

    // Sets the shell's hooks and starts the timer.
    void Attach(TBRMMainCalendar& window);

    // Offers the copies; true when a calendar was recovered.
    bool OfferCopies();
    // One step of the timer (also run at once when the changes were saved or given up).
    void Tick();

    RecoveryKeeper& Keeper() { return keeper_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // The time written into the side file.
    std::function<std::chrono::sys_seconds()> Now = [] {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    };
    // Where the question goes; unset, the window over the main window.
    RecoveryQuestion* Question = nullptr;

    static constexpr std::chrono::milliseconds kTickInterval{500};

private:
    AppContext& ctx_;
    LifecycleShell& shell_;
    std::filesystem::path folder_;
    RecoveryKeeper keeper_;
    QPointer<TBRMMainCalendar> window_;
    QTimer timer_;
    bool closed_ = false;
};

} // namespace hs
