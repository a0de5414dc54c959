#pragma once

#include <string>

#include "model/TimeCalculation.h"

// A game's kick-off as the schedule writes it: the long date of the
// language's culture, three spaces, the 12-hour "hh:mm", a space and the
// invariant "AM" or "PM".
std::string KickOffText(const DateTime& local, const std::string& language);
// The long date alone ("Tuesday, December 29, 2026" in English).
std::string LongDate(const DateTime& local, const std::string& language);
