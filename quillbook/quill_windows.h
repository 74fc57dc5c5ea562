#pragma once

#include "quill_logic.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QFocusEvent;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace hs::quill {

QString ToQt(std::string_view bytes);
// A character Windows-1252 lacks becomes "?".
std::string FromQt(const QString& text);
std::filesystem::path ToPath(const QString& text);

// The client folder of a stand-alone start, the calendar's default: "ClientFiles" in the user's data
// folder, or beside the program for a portable installation (one with a Calendar.ini beside it).
// `programFolder` is the folder quillbook was started from.
std::filesystem::path DefaultClientFolder(const std::filesystem::path& programFolder);

// Message boxes of the four kinds with their fixed buttons.
class QtPrompter final : public Prompter
{
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    Button Ask(Kind kind, std::string_view text, unsigned buttons) override;

private:
    QPointer<QWidget> parent_;
};

class QtFileDialogs final : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::filesystem::path> Open(const FileRequest& request) override;
    std::optional<std::filesystem::path> Save(const FileRequest& request) override;

private:
    std::optional<std::filesystem::path> Run(const FileRequest& request, bool save);
    QPointer<QWidget> parent_;
};

// The list window: builds, opens, converts and saves the list.
class TOldForm final : public QDialog
{
    Q_OBJECT
public:
    TOldForm(Prompter& prompter, FileDialogs& files, int startYear, int startMonth, std::string calendarName,
             std::filesystem::path clientFolder, QWidget* parent = nullptr);
    TOldForm(const TOldForm&) = delete;
    TOldForm& operator=(const TOldForm&) = delete;

    const ListWindowModel& Model() const { return model_; }
    void reject() override; // close box and Escape
    // Loads a list named on the command line as File > Open does, asking nothing first.
    void OpenAtStart(const std::filesystem::path& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's parts, each built in the order Tab walks them.
    QMenuBar* BuildMenuBar();
    QGroupBox* BuildEnterReasons();
    void AddDayList(QGridLayout* e, QWidget* enter);
    void AddKindButtons(QGridLayout* e, QWidget* enter);
    void AddInstructions(QGridLayout* e, QWidget* enter, int row);
    QGroupBox* BuildListGroup();
    QHBoxLayout* BuildCloseButtons();
    void ConnectFields();
    // The event filter's steps for the date fields and the day list.
    bool EnterDateField(QObject* watched);
    void LeaveDateField(QObject* watched, const QFocusEvent* focus);
    void LeaveYearOrMonth(QComboBox* field);

    void FormActivate();
    void LoadFromModel();
    void LoadDays();
    void LoadList();
    void StoreFields();
    void AcceptClick();
    void RemoveBtnClick();
    void OpenMenuClick();
    void SaveAsMenuClick();
    void CloseSaveClick();
    void BitBtn3Click();
    void CloseApproved(int result);

    Prompter& prompter_;
    FileDialogs& files_;
    ListWindowModel model_;
    int startYear_, startMonth_;
    std::string calendarName_;
    std::filesystem::path clientFolder_;
    bool activated_ = false;
    bool loading_ = false;

    QLineEdit* TheReason = nullptr;
    QComboBox* SYear = nullptr;
    QComboBox* SMonths = nullptr;
    QListWidget* SelDay = nullptr;
    QRadioButton* OverNightStayBtn = nullptr;
    QRadioButton* DayVisitBtn = nullptr;
    QRadioButton* DayAndNightBtn = nullptr;
    QPushButton* Accept = nullptr;
    QLabel* DateRangeLabel = nullptr;
    QListWidget* ReasonDayList = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QPushButton* CloseSave = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QAction* SaveAsMenu = nullptr;
};

// The start window: the beginning year and month, fixed by the calendar or chosen here.
class TNewFormMain final : public QDialog
{
    Q_OBJECT
public:
    TNewFormMain(Prompter& prompter, FileDialogs& files, StartWindowModel model, QWidget* parent = nullptr);
    TNewFormMain(const TNewFormMain&) = delete;
    TNewFormMain& operator=(const TNewFormMain&) = delete;

    const StartWindowModel& Model() const { return model_; }
    // A list named on the command line whose header names no beginning: opened in the list window once
    // the beginning is chosen here.
    void SetListFile(const std::filesystem::path& file) { listFile_ = file; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BitBtn1Click();

    std::optional<std::filesystem::path> listFile_;

    Prompter& prompter_;
    FileDialogs& files_;
    StartWindowModel model_;
    bool activated_ = false;
    QComboBox* BeginningYear = nullptr;
    QComboBox* BeginningMonth = nullptr;
    QLabel* RangeInfo = nullptr;
    QLineEdit* CalendarName = nullptr;
};

} // namespace hs::quill
