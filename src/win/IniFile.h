#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>

#include "base/IniDocument.h"

// The file exists but could not be read (locked, a folder, no access).
class IniFileError : public std::runtime_error {
 public:
  IniFileError(const std::string& what, DWORD error) : std::runtime_error(what), error_(error) {}
  DWORD Error() const { return error_; }

 private:
  DWORD error_;
};

// An INI file read whole into memory, edited there, and saved all or nothing.
class TIniFile {
 public:
  // Reads the file; a missing file reads as an empty one and is not created.
  // Throws IniFileError when the file is there but cannot be read.
  explicit TIniFile(std::wstring fileName);

  const std::wstring& FileName() const { return fileName_; }
  IniDocument& Document() { return document_; }
  const IniDocument& Document() const { return document_; }

  // Writes the document to a temporary file beside the file and renames it
  // over the file in one step, so that at every moment the file's name
  // holds either the whole old file or the whole new one. Returns false
  // when the write is refused (a read-only file or folder, a full disk);
  // the file is then as it was and no temporary file is left.
  bool UpdateFile();

 private:
  std::wstring fileName_;
  IniDocument document_;
};

// The running executable's path with the extension ".ini".
std::wstring SettingsFileName();
