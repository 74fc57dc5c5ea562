#pragma once

#include "core/lifecycle.h"
#include "core/prompter.h"

#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace hs {

inline constexpr const char* kMakerWebsite = "https://www.hearthstead.example";

// Tutorial programs of a folder: executable files, shown without their ".exe" ending, sorted.
std::vector<std::string> FindTutorials(const std::filesystem::path& folder);

// "View Tutorials": lists the tutorial programs and starts the chosen one without waiting.
class TVTutorials final : public QDialog
{
    Q_OBJECT
public:
    TVTutorials(const std::filesystem::path& tutorialsFolder, ProgramStarter& starter, Prompter& prompter,
                QWidget* parent = nullptr);
    // Looks for tutorials the first time only, then shows the window modally.
    int ShowTutorials();

    void ViewClick();
    void CloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Scan();

    std::filesystem::path folder_;
    ProgramStarter& starter_;
    Prompter& prompter_;
    bool scanned_ = false;
    bool found_ = false;
    QComboBox* list_;
    QPushButton* view_;
};

// The revision history of the about box.
class TRevisionHistory final : public QDialog
{
    Q_OBJECT
public:
    explicit TRevisionHistory(QWidget* parent = nullptr);
    static QString Notes();
};

// The about box; clicking the version text opens the revision history.
class TAboutBox final : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    void VersionClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* version_;
};

// ShowAbout: created each time and released afterwards.
void ShowAbout(QWidget* parent);

// "Confirm": does the printer print colours?
class TColorPrinterQuestion final : public QDialog
{
    Q_OBJECT
public:
    explicit TColorPrinterQuestion(QWidget* parent = nullptr);
};
bool AskColorPrinter(QWidget* parent);

// The extended message box: three caller lines, the fixed question and Yes, Yes to All, No, Cancel.
class TExtendedMessageBox final : public QDialog
{
    Q_OBJECT
public:
    TExtendedMessageBox(const QString& line1, const QString& line2, const QString& line3, QWidget* parent = nullptr);
    PromptButton Answer() const { return answer_; }

private:
    PromptButton answer_ = BtnCancel;
};
PromptButton AskExtendedOvernight(QWidget* parent, std::string_view line1, std::string_view line2,
                                  std::string_view line3);

} // namespace hs
