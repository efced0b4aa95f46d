/*
 * Sets up the program's application object in a test process, runs its message loop for short
 * spells and reads manifests out of modules.
 */
#include "win/support/TestApplication.h"

#include "win/Application.h"

void EnsureApplication() {
  static TApplication app;
  if (!app.Handle()) {
    app.Initialize();
    app.SetTitle(L"Quorvel");
  }
}

void Pump(DWORD ms) {
  const DWORD start = GetTickCount();
  // The loop body comes first, so messages are processed once even for 0 ms.
  do {
    Application->ProcessMessages();
    Sleep(10);
  } while (GetTickCount() - start < ms);
}

std::string ManifestOf(HMODULE module) {
  std::string text;
  if (!module) return text;
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    if (HGLOBAL loaded = LoadResource(module, found)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  return text;
}

std::string ManifestOf(const std::wstring& exe) {
  HMODULE module =
      LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return {};
  std::string text = ManifestOf(module);
  FreeLibrary(module);
  return text;
}
