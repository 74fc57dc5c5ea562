#pragma once

#include "core/app_context.h"
#include "platform/step_field.h"
#include "prefs/preferences.h"

#include <QDialog>
#include <QFrame>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

namespace hs {

// The colour dialog of the platform.
class QtColorChooser final : public ColorChooser
{
public:
    explicit QtColorChooser(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::uint32_t> ChooseColor(std::uint32_t current) override;

private:
    QWidget* parent_;
};

// A colour swatch of the preferences dialog: a bevelled panel that reports clicks.
class ColorSwatch final : public QFrame
{
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    void SetColour(std::uint32_t bgr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The little up/down button pair beside a duration box.
class UpDownButtons final : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget* parent = nullptr);
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void stepped(bool up);

private:
    QToolButton* up_;
    QToolButton* down_;
};

// The "Preferences" dialog.
class TUserInitialize final : public QDialog
{
    Q_OBJECT
public:
    TUserInitialize(AppContext& ctx, ColorChooser& colours, QWidget* parent = nullptr);

    // Shows the values in force, untouched, and runs the dialog modally.
    int ShowPreferences();
    // Fills the controls from the values in force (also used while the dialog is closed).
    void LoadFromState();

    bool Touched() const { return touched_; }
    const PreferencesDraft& Draft() const { return draft_; }

    // Called whenever the dialog closes, with the non-custodial and custodial titles in force.
    std::function<void(const std::string& nonCustodial, const std::string& custodial)> SetCounterHeadings;

    // Handlers, public so that tests drive exactly what the controls do.
    void OkBtnClick();
    void CancelBtnClick();
    void ColourClick(int which); // 0 background, 1 overnight, 2 day visit
    void RestoreDefaultsClick();
    void TimeClick(int which);   // 0..3: overnight pickup, overnight drop-off, day-visit pickup, drop-off
    void Spin(DurationKind kind, bool hours, bool up);
    void DurationTyped(DurationKind kind, bool hours, int value);

    void reject() override;
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct AssumedTimeRow;
    // The dialog's groups of controls, each built with its handlers connected.
    QGroupBox* BuildCredits();
    QGroupBox* BuildParentTitles();
    QGroupBox* BuildColours();
    QGroupBox* BuildDefaultTimes();
    QGroupBox* BuildTimePair(int group, QWidget* parent);
    QGroupBox* BuildAssumedTimes();
    QWidget* BuildAssumedTime(const AssumedTimeRow& row, QWidget* parent);
    void MakeDurationField(QLineEdit* box, DurationKind kind, bool isHours);
    QHBoxLayout* BuildButtons();

    void ShowDraft();
    void ShowDuration(DurationKind kind);
    void TakeTexts();
    void Touch() { touched_ = true; }

    AppContext& ctx_;
    ColorChooser& colours_;
    PreferencesDraft draft_;
    bool touched_ = false;

    QLineEdit* author_;
    QLineEdit* title_;
    std::array<ColorSwatch*, 3> swatches_{};
    QCheckBox* restoreDefaults_;
    std::array<QLineEdit*, 4> timeBoxes_{};
    std::array<QToolButton*, 4> clickers_{};
    QComboBox* custodial_;
    QComboBox* nonCustodial_;
    std::array<QLineEdit*, 4> hourBoxes_{};
    std::array<QLineEdit*, 4> minuteBoxes_{};
    // Last, so it is the first member gone: the duration boxes' rules read draft_.
    StepFieldGuard stepGuard_;
};

} // namespace hs
