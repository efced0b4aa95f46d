#pragma once
#include <string>
#include <vector>

// The names of what a folder holds, "." and ".." left out, in name order
// so that listings compare; empty when the folder cannot be read.
std::vector<std::wstring> FilesIn(const std::wstring& folder);
