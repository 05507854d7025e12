// Hijri dates through ICU's calendar service.
//
// Variant: Umm al-Qura ("islamic-umalqura"), the calendar published for civil use in Saudi
// Arabia and the one most users of a Hijri date on a product expect; ICU falls back to the
// arithmetic (civil) variant outside the years its table covers.
#include "utils/hijriDate.h"

#include "utils/timeDate.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace utils {

namespace {
constexpr const char* kHijriLocale = "en@calendar=islamic-umalqura";
}  // namespace

HijriDate HijriDate::fromGregorian(int year, int month, int day) {
    HijriDate out;
    UErrorCode status = U_ZERO_ERROR;
    // Both calendars work in UTC at noon: the civil day is already chosen, no zone may move it.
    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("UTC"));
    icu::GregorianCalendar greg(*utc, status);
    if (U_FAILURE(status)) return out;
    greg.clear();
    greg.set(year, month - 1, day, 12, 0, 0);
    UDate when = greg.getTime(status);
    if (U_FAILURE(status)) return out;

    std::unique_ptr<icu::Calendar> hijri(
        icu::Calendar::createInstance(utc->clone(), icu::Locale(kHijriLocale), status));
    if (U_FAILURE(status) || !hijri) return out;
    hijri->setTime(when, status);
    const int y = hijri->get(UCAL_YEAR, status);
    const int m = hijri->get(UCAL_MONTH, status) + 1;
    const int d = hijri->get(UCAL_DAY_OF_MONTH, status);
    const int doy = hijri->get(UCAL_DAY_OF_YEAR, status);
    const int woy = hijri->get(UCAL_WEEK_OF_YEAR, status);
    const int wd = hijri->get(UCAL_DAY_OF_WEEK, status);
    if (U_FAILURE(status)) return out;
    out.m_year = y;
    out.m_month = m;
    out.m_day = d;
    out.m_dayOfYear = doy;
    out.m_weekOfYear = woy;
    out.m_weekDay = wd;
    return out;
}

HijriDate TimeDate::toHijri() const { return HijriDate::fromGregorian(year(), month(), day()); }

}  // namespace utils
