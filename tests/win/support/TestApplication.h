#pragma once
#include <windows.h>

#include <string>

// The program's application object inside a test process, and the loop
// that the program's own message loop stands for.

// One application object for the whole run, titled as in the program.
void EnsureApplication();

// Lets the loop run for a while, as it would between user actions.
void Pump(DWORD ms = 100);

// The manifest resource (id 1) of a module, as text; empty when it has none.
std::string ManifestOf(HMODULE module);
// The same of an exe on disk.
std::string ManifestOf(const std::wstring& exe);
