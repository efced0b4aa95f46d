#pragma once
#include "base/LocaleData.h"

// The user's date and time conventions as Windows reports them. A value
// Windows does not give keeps its Japanese default.
LocaleData ReadUserLocale();
