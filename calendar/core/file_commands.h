#pragma once

#include "app_context.h"
#include "file_chooser.h"
#include "settings_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace hs {

inline constexpr std::string_view kClientFileFilter = "Client Data Base Files (*.cdb)|*.cdb";
inline constexpr std::string_view kNewClientFileName = "NewClient.cdb";

// RememberClientFolder for the report and export dialogs: the folder of a file they wrote becomes the
// client folder and the initial folder of the open, save and lock dialogs.
void RememberClientFolder(AppContext& ctx, const std::filesystem::path& file);

// A client file is locked when nobody may write it (its write permission bits are clear).
bool IsLockedFile(const std::filesystem::path& file);
// Clears (lock) or restores the owner's (unlock) write permission, keeping the other bits.
bool SetFileLocked(const std::filesystem::path& file, bool locked);
// Where a new calendar is to be written without a question: an existing file is replaced only when
// `replace` is given, and a locked one never. False after the error message.
bool MayWriteNewClientFile(const std::filesystem::path& file, bool replace, Prompter& prompter);
// The client file name of a chosen path: the file name up to ".CDB" (compared upper-cased).
std::string ClientNameOfPath(const std::filesystem::path& file);

// What the file commands need from the main window; every member may stay unset.
struct FileCommandsView
{
    std::function<void()> EnterNoCalendarState; // after the state went back to the start-up values
    std::function<void()> EnterCalendarState;   // after a client file was read into the state
    std::function<void(const std::string&)> SetCaptionName; // caption "Calendar File=" + file name
    std::function<void()> RecentFilesChanged;
    std::function<void()> ClientNameChanged;    // state.ClientName changed: refresh the box
    std::function<void()> ResetPatternDialogs;
    // The calendar was saved, read or closed: no change of it is unsaved any more.
    std::function<void()> NothingUnsaved;
};

// The file commands of the File menu, the client save dialog, the recent entries and the close query.
class FileCommands
{
public:
    FileCommands(AppContext& ctx, FileChooser& chooser);

    FileCommandsView view;
    RecentFiles Recent;
    std::string ClientFileName;
    // The client file the calendar was last read from or written to; empty while it has none.
    std::filesystem::path ClientFile;
    // Where the open dialog starts and the name it proposes.
    std::filesystem::path OpenFolder;
    std::string OpenFileName;

    void NewFile(); // also Close File
    void OpenFile();
    void SaveFile();
    void SaveFileAs();
    void LockFile(bool lock);
    void OpenRecentFile(int index);
    // A calendar recovered from a copy of its unsaved changes: shown as if `clientFile` had been opened,
    // but changed, so that Save writes where it would have written before (`clientFile` empty: a calendar
    // never saved). False when the copy does not read as a client file; then no calendar is left.
    bool OpenRecovered(std::string_view bytes, const std::filesystem::path& clientFile,
                       ActualRecord actual = {});
    // Opens a client file named outside the open dialog (on the command line, or by a second start that
    // handed it over): the unsaved-changes question when `askUnsaved`, then as Open File does after its
    // dialog. False when nothing was opened.
    bool OpenNamedFile(const std::filesystem::path& file, bool askUnsaved);
    // Both-marks notice and the "Save Pending Changes?" loop; false keeps the program open.
    bool CloseQuery();

    // The client save dialog; nullopt when cancelled.
    std::optional<std::filesystem::path> ChooseSaveFile();
    // Writes the client file; on success clears FileChanged and updates the recent entries.
    bool StoreClientFile(const std::filesystem::path& file, bool retitle);
    void RememberClientFolder(const std::filesystem::path& file);
    // ClientFolder from Calendar.ini (or the initial one) at first activation.
    void SetClientFolder(const std::filesystem::path& folder);
    // The no-calendar state of the program start and of New.
    void ReturnToNoCalendar();

private:
    bool OpenChosen(bool askUnsaved);
    // The window after a client file was read into the state; `file` is empty for a calendar never saved.
    void ShowReadCalendar(const std::filesystem::path& file);
    void TellNothingUnsaved();
    bool MayOpenOverUnsaved();
    // Close File's question over unsaved changes (Save / Don't Save / Cancel); true when the calendar may
    // be closed: it was saved, or the user chose to drop the changes.
    bool SaveOrDropChanges();
    bool ReadChosen(const std::filesystem::path& file);
    void SyncClientFolder();
    std::string Name() const { return ctx_.state.ClientName; }

    AppContext& ctx_;
    FileChooser& chooser_;
    // The client folder as last seen here; other dialogs remember theirs in ctx.ClientFolder directly.
    std::filesystem::path knownClientFolder_;
};

} // namespace hs
