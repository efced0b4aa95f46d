#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/ZoneRules.h"

// A time zone that Windows knows: its key name (what the settings keep)
// and its display name (what the user reads).
struct SystemZone {
  std::wstring key;
  std::wstring display;
};

// Every zone, in the order Windows gives them.
std::vector<SystemZone> SystemZones();

// The zone of a key name, with its rules for every year it has rules of
// its own; nullopt when Windows knows no zone of that name.
struct ZoneOfKey {
  SystemZone zone;
  ZoneRules rules;
};
std::optional<ZoneOfKey> FindSystemZone(const std::wstring& key);
