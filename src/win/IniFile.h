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

  // Puts the document in place of the file in one step. Returns false when
  // the write is refused (a read-only file or folder, a full disk); the file
  // is then as it was and no temporary file is left.
  bool UpdateFile();

 private:
  std::wstring fileName_;
  IniDocument document_;
};

// The running executable's path with the extension ".ini".
std::wstring SettingsFileName();
