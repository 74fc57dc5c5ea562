#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"
#include "plans/plan_editor.h"

#include <QDialog>

#include <filesystem>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace hs::plans {

// "Parenting Plan": a plan's rules, school calendar and parameters, a preview of the calendar's two years,
// Apply (with Undo), and plan files. Opened under the main window's bulk dialog protocol: Close keeps what
// was applied, Cancel takes it back.
class PlanWindow : public QDialog
{
    Q_OBJECT
public:
    PlanWindow(AppContext& ctx, PlanEditorState& editor, FileChooser& files, QWidget* parent = nullptr);
    ~PlanWindow() override;

    // The help topic of the window.
    static constexpr const char* kHelpTopic = "html/caleplan.htm";

protected:
    void reject() override;

private:
    void BuildStart(QLayout* outer);
    QWidget* BuildRulesTab();
    QWidget* BuildSchoolTab();
    QWidget* BuildParametersTab();
    QWidget* BuildPreviewTab();
    void BuildButtons(QLayout* outer);

    // Puts the editor's state into the controls.
    void ShowAll();
    void ShowRules(int select);
    void ShowSchool();
    void ShowParameters();
    void ShowPreview();
    void ShowStatus();

    void Start();
    void AddRuleClicked();
    void ChangeRuleClicked();
    void RemoveRuleClicked();
    void MoveRuleClicked(int delta);
    void SchoolCellChanged(int row, int column);
    void Apply();
    void Undo();
    void Open();
    void Save(bool saveAs);
    Date CalendarFirst() const;

    AppContext& ctx_;
    PlanEditorState& editor_;
    FileChooser& files_;
    bool filling_ = false;

    QComboBox* startFrom_ = nullptr;
    QLabel* title_ = nullptr;
    QTabWidget* tabs_ = nullptr;

    QListWidget* rules_ = nullptr;
    QComboBox* ruleKind_ = nullptr;
    QPushButton* changeRule_ = nullptr;
    QPushButton* removeRule_ = nullptr;
    QPushButton* ruleUp_ = nullptr;
    QPushButton* ruleDown_ = nullptr;

    QLineEdit* dismissal_ = nullptr;
    QLineEdit* schoolStart_ = nullptr;
    QTableWidget* school_ = nullptr;
    QPushButton* removeYear_ = nullptr;
    QLabel* schoolError_ = nullptr;

    QComboBox* noncustodial_ = nullptr;
    QLineEdit* birthday_ = nullptr;
    QLineEdit* summer_ = nullptr;
    QLabel* parametersError_ = nullptr;
    QLabel* description_ = nullptr;

    QTableWidget* preview_ = nullptr;
    QLabel* share_ = nullptr;
    QListWidget* collisions_ = nullptr;

    QPushButton* undo_ = nullptr;
};

// Registers the window with the main window's bulk dialog registry; `clientFile` tells which client file is
// open (empty for a calendar never saved).
void RegisterPlanWindow(FileChooser& files, std::function<std::filesystem::path()> clientFile);
// The window's values, kept for the program's life.
PlanEditorState& PlanEditor();

} // namespace hs::plans
