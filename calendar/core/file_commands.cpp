/*
 * Carries out the File menu's client-file commands on the shared AppContext: opening, saving,
 * closing, locking and the close query. The open paths meet in ReadChosen or OpenRecovered, which
 * read the file into the state and then call ShowReadCalendar to reset the view, names and recent
 * list. The save paths end in StoreClientFile, which writes the client file and its actual-time
 * side record, then updates the remembered names, folder and recent entries. Each FileCommandsView
 * callback may be unset, so it is tested before each call. knownClientFolder_ lets
 * SyncClientFolder pick up client-folder changes made by other dialogs.
 */
#include "file_commands.h"

#include "actual_file.h"
#include "client_file.h"
#include "lifecycle.h"

#include <system_error>

namespace hs {

namespace fs = std::filesystem;

namespace {

// A filesystem error counts as the file not existing.
bool Exists(const fs::path& file)
{
    std::error_code ec;
    return fs::exists(file, ec);
}

// On an error the path's own text is returned unnormalized; ClientFile and the recent list store
// this form, so comparisons with them must use it too.
std::string AbsoluteText(const fs::path& file)
{
    std::error_code ec;
    fs::path abs = fs::absolute(file, ec);
    return (ec ? file : abs.lexically_normal()).string();
}

// Whether `file` is the client file the calendar was read from or last written to.
bool SameFile(const fs::path& file, const fs::path& clientFile)
{
    if (clientFile.empty())
        return false;
    std::error_code ec;
    // equivalent reports an error when either path is missing, and that counts as a different
    // file.
    return fs::equivalent(file, clientFile, ec) && !ec;
}

std::string RestrictNotSaved()
{
    return std::string(kRestrictCharsMessage) + std::string(kNotSavedSuffix);
}

} // namespace

// Sets only ctx.ClientFolder; a FileCommands instance notices the change through SyncClientFolder.
void RememberClientFolder(AppContext& ctx, const fs::path& file)
{
    ctx.ClientFolder = file.parent_path();
}

bool MayWriteNewClientFile(const fs::path& file, bool replace, Prompter& prompter)
{
    if (!Exists(file))
        return true;
    const std::string path = PathText(file);
    if (!replace) {
        prompter.Show(PromptKind::Error,
                      "Error!  File " + path + " already exists!\n\rIt has not been replaced.");
        return false;
    }
    if (IsLockedFile(file)) {
        prompter.Show(PromptKind::Error,
                      "Error!  Can't write to " + path + "\n\rbecause the file is locked!");
        return false;
    }
    return true;
}

bool IsLockedFile(const fs::path& file)
{
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st))
        return false;
    // Only the owner's write bit decides: a file that its group may write but its owner may not
    // counts as locked.
    return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

bool SetFileLocked(const fs::path& file, bool locked)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    // Locking removes all three write bits, while unlocking gives back only the owner's, which is
    // the one bit IsLockedFile looks at.
    if (locked)
        fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    else
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

std::string ClientNameOfPath(const fs::path& file)
{
    const std::string name = file.filename().string();
    // Upper-casing matches any case, and the suffix must end the name. "Smith.Cdb" gives "Smith",
    // while "a.cdb.bak" finds ".CDB" at 1, and 1+4 is not 9, so the whole name is kept.
    const std::size_t cdb = UpperCase(name).rfind(".CDB");
    if (cdb != std::string::npos && cdb + 4 == name.size())
        return name.substr(0, cdb);
    return name;
}

FileCommands::FileCommands(AppContext& ctx, FileChooser& chooser) : ctx_(ctx), chooser_(chooser)
{
    OpenFolder = ctx_.ClientFolder;
    // Starting equal to the context's folder makes SyncClientFolder act only on later changes.
    knownClientFolder_ = ctx_.ClientFolder;
}

void FileCommands::SetClientFolder(const fs::path& folder)
{
    ctx_.ClientFolder = folder;
    // All three are set together, so SyncClientFolder sees no difference afterwards.
    knownClientFolder_ = folder;
    OpenFolder = folder;
}

void FileCommands::RememberClientFolder(const fs::path& file)
{
    SetClientFolder(file.parent_path());
}

std::optional<fs::path> FileCommands::ChooseSaveFile()
{
    FileChoice choice;
    choice.Title = PathText(FolderText(ctx_.ClientFolder));
    choice.Folder = ctx_.ClientFolder;
    choice.FileName = PathText(fs::path(Name()));
    choice.Filter = std::string(kClientFileFilter);
    choice.DefaultExtension = "cdb";
    // The callers ask about another existing file themselves, and not about the calendar's own file.
    choice.ConfirmOverwrite = false;
    return chooser_.ChooseSaveFile(choice);
}

bool FileCommands::StoreClientFile(const fs::path& file, bool retitle)
{
    // The folder is remembered before the write, so it changes even when the write fails.
    RememberClientFolder(file);
    // A side file that did not read is left alone only where it was found; another file gets the record.
    if (AbsoluteText(file) != ClientFile)
        ctx_.state.Actual.SideFileUnread = false;
    if (!WriteClientFile(ctx_.state, file, ctx_.prompter))
        return false;
    // The record of actual time goes with the client file, also to a new name.
    if (!WriteActualSide(ctx_.state, file, ctx_.prompter))
        return false;
    if (!ctx_.state.Actual.Empty())
        ctx_.state.Actual.SideFileUnread = false;
    if (retitle) {
        ClientFileName = file.filename().string();
        if (view.SetCaptionName)
            view.SetCaptionName(PathText(fs::path(ClientFileName)));
    }
    ctx_.state.FileChanged = false;
    // These fields change only after both writes succeed; a failed write leaves the calendar tied
    // to its previous file.
    ClientFile = AbsoluteText(file);
    OpenFolder = file.parent_path();
    OpenFileName = file.filename().string();
    Recent.Update(AbsoluteText(file));
    if (view.RecentFilesChanged)
        view.RecentFilesChanged();
    TellNothingUnsaved();
    return true;
}

void FileCommands::TellNothingUnsaved()
{
    if (view.NothingUnsaved)
        view.NothingUnsaved();
}

// The whole state is reset before any callback runs, so the window reads start-up values, with
// today's year as the start year.
void FileCommands::ReturnToNoCalendar()
{
    CalendarState& s = ctx_.state;
    s.ClearCalendar();
    s.ResetClientSettings();
    if (ctx_.NewCalendar)
        s.TakeDefaults(*ctx_.NewCalendar);
    s.ShownMonthIndex = 0;
    s.ShowingFirstYear = true;
    s.ShownMonthNumber = 1;
    s.ClientName.clear();
    s.StartYearText = std::to_string(ctx_.Today().year);
    s.StartMonthText = "January";
    s.StartMonthIndex = 0;
    s.UndoSnapshot.clear();
    s.CancelSnapshot.clear();
    s.RecountTotals();
    ClientFileName = std::string(kNewClientFileName);
    ClientFile.clear();
    // No file is open any more, so no recent entry is the current one.
    Recent.Checked = -1;
    if (view.EnterNoCalendarState)
        view.EnterNoCalendarState();
    if (view.SetCaptionName)
        view.SetCaptionName(PathText(fs::path(ClientFileName)));
    if (view.ClientNameChanged)
        view.ClientNameChanged();
    if (view.RecentFilesChanged)
        view.RecentFilesChanged();
    if (view.ResetPatternDialogs)
        view.ResetPatternDialogs();
    TellNothingUnsaved();
}

bool FileCommands::SaveOrDropChanges()
{
    CalendarState& s = ctx_.state;
    Prompter& p = ctx_.prompter;
    // Without a calendar there is nothing to save: a file of a name alone could not be read back.
    if (!s.HasCalendar() || !s.FileChanged)
        return true;
    // Cancel keeps the calendar; No asks a second time, and only Yes to that drops the changes.
    const PromptButton answer =
        p.Ask(PromptKind::Confirmation, "Save changes to " + Name() + "?", BtnYes | BtnNo | BtnCancel);
    if (answer == BtnCancel)
        return false;
    if (answer == BtnNo)
        return p.Ask(PromptKind::Confirmation,
                     "Are you sure you want to close without\n\rsaving changes to " + Name() + "?",
                     BtnYes | BtnNo) == BtnYes;
    const auto file = ChooseSaveFile();
    if (!file)
        return false;
    const std::string path = PathText(*file);
    // An existing file other than the calendar's own needs an overwrite answer, and even the
    // calendar's own file is refused when locked.
    if (Exists(*file)) {
        if (!SameFile(*file, ClientFile) &&
            p.Ask(PromptKind::Warning, "Warning!  File " + path + " already exists!\n\rOverwrite?",
                  BtnYes | BtnCancel) != BtnYes)
            return false;
        if (IsLockedFile(*file)) {
            p.Ask(PromptKind::Error,
                  "Error!  Can't save to file " + path +
                      "\n\rbecause the file is locked!  Unlock the file or save to a different filename.",
                  BtnCancel);
            return false;
        }
    }
    // The client name is taken from the chosen file name before the write, so the stored name
    // matches the file.
    s.ClientName = ClientNameOfPath(*file);
    if (view.ClientNameChanged)
        view.ClientNameChanged();
    // A failed write keeps the calendar: closing it now would lose the work the user meant to save.
    return StoreClientFile(*file, true);
}

void FileCommands::NewFile()
{
    if (SaveOrDropChanges())
        ReturnToNoCalendar();
}

bool FileCommands::MayOpenOverUnsaved()
{
    // Opening another calendar closes this one: the same question as Close File.
    return SaveOrDropChanges();
}

bool FileCommands::OpenNamedFile(const fs::path& file, bool askUnsaved)
{
    // Picks up a folder changed elsewhere before the unsaved-changes question may open the save
    // dialog there.
    SyncClientFolder();
    if (askUnsaved && !MayOpenOverUnsaved())
        return false;
    // Its folder becomes the client folder, as a file chosen in the dialog does.
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    return ReadChosen(ec ? file : absolute.lexically_normal());
}

bool FileCommands::OpenChosen(bool askUnsaved)
{
    Prompter& p = ctx_.prompter;
    if (askUnsaved && !MayOpenOverUnsaved())
        return false;
    FileChoice choice;
    choice.Title = "Open";
    choice.Folder = OpenFolder;
    // Proposes the file last opened, or the calendar's own file name when nothing was opened yet.
    choice.FileName = PathText(fs::path(OpenFileName.empty() ? ClientFileName : OpenFileName));
    choice.Filter = std::string(kClientFileFilter);
    choice.DefaultExtension = "cdb";
    const auto file = chooser_.ChooseOpenFile(choice);
    if (!file) {
        p.Show(PromptKind::Information, "Request for \"OPEN\" aborted!");
        return false;
    }
    return ReadChosen(*file);
}

bool FileCommands::ReadChosen(const fs::path& file)
{
    CalendarState& s = ctx_.state;
    Prompter& p = ctx_.prompter;
    std::error_code ec;
    // A missing or non-regular file stops here with the state untouched.
    if (!fs::is_regular_file(file, ec)) {
        p.Show(PromptKind::Error, "Cannot open file " + PathText(file) +
                                      ".\r\nThe file name has been mistyped, or the file is missing, been moved "
                                      "to\r\nanother folder, or has been corrupted");
        return false;
    }
    if (!ReadClientFile(s, file, p)) {
        // The reader leaves no calendar; the window must not keep showing the old one.
        ReturnToNoCalendar();
        return false;
    }
    // A record of actual time that does not read is told; the calendar opens all as planned.
    ReadActualSide(s, file, p);
    s.FileChanged = false;
    ShowReadCalendar(file);
    TellNothingUnsaved();
    return true;
}

void FileCommands::ShowReadCalendar(const fs::path& file)
{
    CalendarState& s = ctx_.state;
    if (!file.empty()) {
        ClientFileName = file.filename().string();
        ClientFile = AbsoluteText(file);
        RememberClientFolder(file);
        OpenFileName = ClientFileName;
    } else {
        ClientFileName = std::string(kNewClientFileName);
        ClientFile.clear();
    }
    // Each read starts the view at the calendar's start month in its first year, before the tables
    // are built and the totals counted.
    s.ShownMonthIndex = s.StartMonthIndex;
    s.ShownMonthNumber = 1;
    s.ShowingFirstYear = true;
    s.BuildTables();
    s.RecountTotals();
    if (view.ClientNameChanged)
        view.ClientNameChanged();
    if (view.EnterCalendarState)
        view.EnterCalendarState();
    // A calendar never saved is titled by the file Save would write, as after Start.
    if (view.SetCaptionName)
        view.SetCaptionName(file.empty() ? Name() + ".cdb" : PathText(fs::path(ClientFileName)));
    if (!file.empty()) {
        Recent.Update(AbsoluteText(file));
        if (view.RecentFilesChanged)
            view.RecentFilesChanged();
    }
}

bool FileCommands::OpenRecovered(std::string_view bytes, const fs::path& clientFile, ActualRecord actual)
{
    CalendarState& s = ctx_.state;
    // The reader takes the client name from the file's name; the name the box held is the one Save uses.
    if (!ParseClientFile(s, bytes, clientFile.empty() ? fs::path(kNewClientFileName) : clientFile)) {
        ReturnToNoCalendar();
        return false;
    }
    s.ClientName = StoredClientName(bytes);
    s.Actual = std::move(actual);
    ShowReadCalendar(clientFile);
    // Set after ShowReadCalendar, which leaves FileChanged alone, so the recovered changes count
    // as unsaved; NothingUnsaved is not called.
    s.FileChanged = true;
    return true;
}

void FileCommands::SyncClientFolder()
{
    // Only a difference from the last folder seen here resets OpenFolder, so a folder the user
    // browsed to in the open dialog is not lost otherwise.
    if (ctx_.ClientFolder != knownClientFolder_)
        SetClientFolder(ctx_.ClientFolder);
}

void FileCommands::OpenFile()
{
    SyncClientFolder();
    OpenChosen(true);
}

void FileCommands::OpenRecentFile(int index)
{
    // Out-of-range indices and empty slots are ignored.
    if (index < 0 || index >= static_cast<int>(RecentFiles::kCount))
        return;
    const std::string& path = Recent.Paths[static_cast<std::size_t>(index)];
    if (path.empty())
        return;
    SyncClientFolder();
    const int previous = Recent.Checked;
    const fs::path file(path);
    // The open dialog still appears, proposing the recent file's folder and name; the tick moves
    // to that entry at once.
    OpenFolder = file.parent_path();
    OpenFileName = file.filename().string();
    Recent.Checked = index;
    if (view.RecentFilesChanged)
        view.RecentFilesChanged();
    if (!OpenChosen(true)) {
        // Nothing was opened: the tick goes back to the file that is still open.
        if (ctx_.state.HasCalendar())
            Recent.Checked = previous;
        else
            Recent.Checked = -1;
        if (view.RecentFilesChanged)
            view.RecentFilesChanged();
    }
}

void FileCommands::SaveFile()
{
    CalendarState& s = ctx_.state;
    Prompter& p = ctx_.prompter;
    if (!s.HasCalendar()) {
        p.Show(PromptKind::Error, "Nothing to save!");
        return;
    }
    const std::string name = Name();
    // The name becomes a path inside the client folder: it must not lead out of it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos) {
        p.Show(PromptKind::Error, RestrictNotSaved());
        return;
    }
    const fs::path target = ctx_.ClientFolder / (name + ".cdb");
    if (Exists(target)) {
        // The file the calendar came from is written without a question; another client's file is not.
        if (!SameFile(target, ClientFile) &&
            p.Ask(PromptKind::Confirmation,
                  "Saving " + PathText(FolderText(ctx_.ClientFolder)) + name + ".cdb will overwrite \n\rprevious database "
                  "information for " + name + ".cdb\n\rDo you want to continue?  (Normally your answer is Yes)",
                  BtnYes | BtnCancel) != BtnYes)
            return;
        // Even the calendar's own file is refused when locked.
        if (IsLockedFile(target)) {
            p.Ask(PromptKind::Error, "Error!  Can't save to file " + name + ".cdb\n\rbecause it is locked.",
                  BtnCancel);
            return;
        }
    }
    StoreClientFile(target, true);
}

void FileCommands::SaveFileAs()
{
    CalendarState& s = ctx_.state;
    Prompter& p = ctx_.prompter;
    if (!s.HasCalendar()) {
        p.Show(PromptKind::Error, "Nothing to save!");
        return;
    }
    const auto file = ChooseSaveFile();
    if (!file)
        return;
    const std::string path = PathText(*file);
    if (Exists(*file)) {
        // The client-name check comes only after this question, so a name that is refused ends the
        // command after the user agreed to overwrite.
        if (!SameFile(*file, ClientFile) &&
            p.Ask(PromptKind::Confirmation, "File " + path + " already exists!\n\rWrite over it?",
                  BtnOk | BtnCancel) != BtnOk)
            return;
        if (IsLockedFile(*file)) {
            p.Show(PromptKind::Error, "Error!  Can't write to " + path + "\n\rbecause the file is locked!");
            return;
        }
    }
    // The name must be non-empty and pass HasOnlyClientNameChars before it replaces ClientName.
    const std::string name = ClientNameOfPath(*file);
    if (name.empty() || !HasOnlyClientNameChars(name)) {
        p.Show(PromptKind::Error, RestrictNotSaved());
        return;
    }
    s.ClientName = name;
    if (view.ClientNameChanged)
        view.ClientNameChanged();
    StoreClientFile(*file, true);
}

void FileCommands::LockFile(bool lock)
{
    Prompter& p = ctx_.prompter;
    FileChoice choice;
    choice.Title = "Lock/Unlock a Client File";
    choice.Folder = ctx_.ClientFolder;
    // The proposed name has no extension; DefaultExtension supplies "cdb".
    choice.FileName = PathText(fs::path(Name()));
    choice.Filter = "Client Database(*.cdb),Templates(*.tcl)|*.cdb;*.tcl;|Bitmaps(*.bmp)|*.bmp;";
    // The proposed client name alone names the client's file.
    choice.DefaultExtension = "cdb";
    const auto file = chooser_.ChooseOpenFile(choice);
    if (!file)
        return;
    const std::string path = PathText(*file);
    const std::string verb = lock ? "lock" : "unlock";
    if (p.Ask(PromptKind::Confirmation, "Are you sure you want to " + verb + " \n\r" + path + "?",
              BtnYes | BtnCancel) != BtnYes)
        return;
    // SetFileLocked also fails for anything that is not a regular file.
    if (!SetFileLocked(*file, lock)) {
        p.Show(PromptKind::Error, "Error!  Could not " + verb + " " + path + ".");
        return;
    }
    p.Show(PromptKind::Information, "File " + path + " has been " + verb + "ed.");
}

bool FileCommands::CloseQuery()
{
    CalendarState& s = ctx_.state;
    Prompter& p = ctx_.prompter;
    if (!s.HasCalendar())
        return true;
    // Yes keeps the program open; No goes on to the save loop.
    if (HasDayWithBothMarks(s) &&
        p.Ask(PromptKind::Confirmation,
              "Notice:  One or more days have been marked with both an\n\rOvernight Stay and a Day Visit.  While "
              "this is not an error\n\ryou might want to examine the day(s) in question and confirm\n\rtheir "
              "validity.\n\r\n\rClick the \"Yes\" button to remain open, then use the \"Preview\"\n\rmenu option "
              "to locate the marked days.\n\r\n\rClick the \"NO\" button to close the program.",
              BtnYes | BtnNo) == BtnYes)
        return false;
    // The loop ends only when a save clears FileChanged or the user answers No; a cancelled
    // dialog, a refused name or a locked file asks again.
    while (s.FileChanged) {
        if (p.Ask(PromptKind::Confirmation, "Save Pending Changes?", BtnYes | BtnNo) != BtnYes)
            break;
        const auto file = ChooseSaveFile();
        if (!file)
            continue;
        const std::string name = ClientNameOfPath(*file);
        if (name.empty() || !HasOnlyClientNameChars(name)) {
            p.Show(PromptKind::Error, RestrictNotSaved());
            continue;
        }
        if (Exists(*file) && IsLockedFile(*file)) {
            p.Show(PromptKind::Error, "Cannot save to " + PathText(*file) + "\n\rbecause it is locked!");
            continue;
        }
        // A failed write leaves FileChanged set, so the question comes again instead of losing the work.
        StoreClientFile(*file, true);
    }
    // Every path past the both-marks notice allows closing, even when the changes were dropped.
    return true;
}

} // namespace hs
