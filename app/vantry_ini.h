// Vantry.ini beside Vantry.exe: the program's one settings file, section
// [Vantry], key RestoreWindowPositions (the tray menu's ウィンドウの位置を
// 復元する). Read as the system's profile functions read it (section and key
// in any case, blanks around names and values ignored, a value in quotes
// taken without them, lines starting with ';' are comments) and written so
// that every other line stays as it stands, through a temporary file.
// Every file gives a defined result: missing, empty, unreadable (a folder of
// that name) or damaged (no such key), the switch is on; a value that is
// none of the known words leaves it on, and says so.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_path.h"

namespace vantry {

// The file's bytes, read whole and replaced whole.
class ISettingsFile {
 public:
  virtual ~ISettingsFile() = default;
  // False when the file cannot be read (missing, a folder, locked).
  virtual bool Read(std::string& bytes) = 0;
  // False when the file keeps what it held; `error` says why.
  virtual bool Replace(const std::string& bytes, FileWriteError* error) = 0;
  // Where it is, for the user (Shift_JIS).
  virtual std::string Path() const = 0;
};

// The file on disk at `path`, kept in UTF-16 from the program's own path to the file call.
class DiskSettingsFile final : public ISettingsFile {
 public:
  explicit DiskSettingsFile(FilePath path) : path_(std::move(path)) {}
  bool Read(std::string& bytes) override;
  bool Replace(const std::string& bytes, FileWriteError* error) override;
  std::string Path() const override { return PathForUser(path_); }

 private:
  FilePath path_;
};

struct RestoreWindowsSetting {
  bool on = true;
  // RestoreWindowPositions holds a value that is none of the words below:
  // `on` is the default, `value` what was found.
  bool unknownValue = false;
  std::string value;
};

class VantryIni {
 public:
  // A file that another program has open for a moment (an editor, a backup,
  // a reader of its own) refuses to be replaced: the write is tried again a
  // few times, `pause` (when given) waiting between the tries.
  static constexpr int kWriteTries = 8;
  static constexpr unsigned kPauseBetweenTriesMs = 50;

  explicit VantryIni(ISettingsFile& file, std::function<void(unsigned ms)> pause = nullptr)
      : file_(file), pause_(std::move(pause)) {}

  RestoreWindowsSetting ReadRestoreWindows();
  // Writes 1 or 0; false when the file could not be written (`error` says why).
  bool WriteRestoreWindows(bool on, FileWriteError* error = nullptr);
  std::string Path() const { return file_.Path(); }

 private:
  ISettingsFile& file_;
  std::function<void(unsigned ms)> pause_;
};

// 1/0, yes/no, on/off, true/false, in any case: true with *on set; false for
// any other word.
bool ParseSwitchWord(const std::string& word, bool* on);

// The value of `key` in `[section]` of an INI text; false when it has none.
bool FindIniValue(const std::string& text, const std::string& section, const std::string& key, std::string* value);

// The text with `key=value` in `[section]`: the first such key's line
// replaced, or the line added at the end of the section, or the section
// added at the end; every other byte kept.
std::string WithIniValue(const std::string& text, const std::string& section, const std::string& key,
                         const std::string& value);

}  // namespace vantry
