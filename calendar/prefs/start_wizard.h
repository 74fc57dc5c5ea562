#pragma once

#include "core/prompter.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace hs {

// The main window as the start wizard sees it: its three start boxes and its own commands.
class WizardHost
{
public:
    virtual ~WizardHost() = default;
    virtual QString ClientNameText() const = 0;
    virtual void SetClientNameText(const QString& text) = 0;
    virtual QStringList YearItems() const = 0;
    virtual QString YearText() const = 0;
    virtual void SetYearText(const QString& text) = 0;
    virtual QStringList MonthItems() const = 0;
    virtual QString MonthText() const = 0;
    virtual void SetMonthText(const QString& text) = 0;
    virtual void OpenFile() = 0;  // the File menu's Open File
    virtual void Start() = 0;     // the Start button
    virtual bool WizardOption() const = 0;
    virtual void ToggleWizard() = 0; // the menu entry "Use the Startup Wizard"
};

// "Start Wizard": five steps that fill the main window's boxes and run its Open File or Start.
class TTheStartWizard final : public QDialog
{
    Q_OBJECT
public:
    TTheStartWizard(WizardHost& host, Prompter& prompter, QWidget* parent = nullptr);

    // Resets to step 1 with the main window's lists and texts, then runs modally.
    int ShowStartWizard();
    void Reset();

    int Step() const { return step_; }
    void NextClick();
    void BackClick();
    void CloseClick();

    static QString ExampleName();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void GoTo(int step);
    void ShowFinish(bool opened);

    WizardHost& host_;
    Prompter& prompter_;
    int step_ = 1;
    bool finishedByOpen_ = false;
    QString savedYear_;
    QString savedMonth_;

    QLabel* InfoLabel;
    QStackedWidget* panels_;
    QWidget* State1Panel;
    QWidget* State2Panel;
    QWidget* State3Panel;
    QWidget* State4Panel;
    QWidget* DonePanel;
    QLabel* doneFirst_;
    QRadioButton* RadioNew;
    QRadioButton* RadioOld;
    QLineEdit* WizardClientName;
    QComboBox* WizardUserYear;
    QComboBox* WizardSelUserMonth;
    QPushButton* BackButton;
    QPushButton* NextButton;
    QPushButton* CloseButton;
    QCheckBox* DisableBox;
};

} // namespace hs
