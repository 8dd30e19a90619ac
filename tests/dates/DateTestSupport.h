#ifndef DateTestSupport_h
#define DateTestSupport_h

// Shared helpers of the date tests: a time zone switched for the length of a scope, and the UTC time
// value of a calendar moment computed independently of the code under test (through timegm).

#include <cstdlib>
#include <ctime>
#include <string>

namespace DateTest {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *zone)
    {
        if (const char *previous = std::getenv("TZ")) {
            m_hadPrevious = true;
            m_previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadPrevious)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool m_hadPrevious = false;
    std::string m_previous;
};

// Milliseconds of year-month(1-based)-day hour:minute:second UTC; only for years a 32-bit time_t
// holds, so that the test means the same on both builds.
inline double utcMilliseconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm time = {};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return static_cast<double>(timegm(&time)) * 1000.0;
}

} // namespace DateTest

#endif // DateTestSupport_h
