/*
 * Writes a date, or a date with a 12-hour clock, as text in one of eight languages. LongDate finds
 * the language's row in kCultures, computes the weekday from the date itself and joins the parts
 * in that language's order; KickOffText appends the clock to that result. The date fields are used
 * as given, with no time zone shift.
 */
#include "model/contest/ContestDates.h"

#include <array>
#include <cstdio>

namespace {

using Names = std::array<const char*, 12>;
using Days = std::array<const char*, 7>;  // Sunday first

struct Culture {
    const char* language;
    Names months;
    Days days;
};

// The first row is the fallback of CultureOf, so English must stay first. Chinese has numbers for
// months and blank days because its layout in LongDate writes no weekday.
const Culture kCultures[] = {
    {"English",
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
     {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}},
    {"German",
     {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"},
     {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}},
    {"Italian",
     {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"},
     {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"}},
    {"French",
     {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre", "novembre", "décembre"},
     {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"}},
    {"Russian",
     {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября", "ноября", "декабря"},
     {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"}},
    {"Spanish",
     {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"},
     {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"}},
    {"Chinese", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, {"", "", "", "", "", "", ""}},
    {"Portuguese",
     {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"},
     {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"}},
};

const Culture& CultureOf(const std::string& language) {
    for (const Culture& c : kCultures)
        if (language == c.language) return c;
    return kCultures[0];
}

// 0 Sunday .. 6 Saturday (Sakamoto's method).
int WeekDay(int y, int m, int d) {
    // Month offsets indexed by m - 1, so m must be 1 to 12.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of a
    // year: 29 February 2024 gives 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and 2545 % 7 = 4,
    // Thursday.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

}  // namespace

std::string LongDate(const DateTime& t, const std::string& language) {
    const Culture& c = CultureOf(language);
    const std::string month = c.months[static_cast<size_t>((t.month - 1 + 12) % 12)];
    const std::string day = c.days[static_cast<size_t>(WeekDay(t.year, t.month, t.day))];
    const std::string d = std::to_string(t.day), y = std::to_string(t.year);
    // Taken from the row found, not from the argument, so an unknown language gets English names
    // and English order together. A new row without its own branch below also gets the English
    // order.
    const std::string lang = c.language;
    if (lang == "German") return day + ", " + d + ". " + month + " " + y;
    if (lang == "Italian" || lang == "French") return day + " " + d + " " + month + " " + y;
    if (lang == "Russian") return d + " " + month + " " + y + " г.";
    if (lang == "Spanish" || lang == "Portuguese") return day + ", " + d + " de " + month + " de " + y;
    if (lang == "Chinese") return y + "年" + month + "月" + d + "日";
    return day + ", " + month + " " + d + ", " + y;
}

std::string KickOffText(const DateTime& t, const std::string& language) {
    // Hours 0 and 12 both show as 12: 00:05 becomes 12:05 AM, 13:05 becomes 01:05 PM.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d %s", hour12, t.minute, t.hour < 12 ? "AM" : "PM");
    return LongDate(t, language) + "   " + clock;
}
