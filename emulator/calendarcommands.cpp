#include "emulator/calendarcommands.h"

#include "emulator/vendorbookcommands.h"

namespace talvane::emulator {

namespace {

phonelink2::VendorCalendar toVendor(const CalendarItem &c)
{
    return {c.index,    c.title,  c.content, c.startYear, c.startMonth, c.startDay, c.endYear,
            c.endMonth, c.endDay, c.hour,    c.minute,    c.importance, c.repeat,   c.reminder};
}

CalendarItem fromVendor(const phonelink2::VendorCalendar &v)
{
    return {v.index,    v.title,  v.content, v.startYear, v.startMonth, v.startDay, v.endYear,
            v.endMonth, v.endDay, v.hour,    v.minute,    v.importance, v.repeat,   v.reminder};
}

// The handset's calendar; a text holds at most 254 bytes, a location at most 255.
struct CalendarBook
{
    static constexpr const char *kList = "*OCAR";
    static constexpr const char *kWrite = "*OCAW";
    static constexpr const char *kDelete = "*OCAD";
    static std::vector<CalendarItem> &items(HandsetState &s) { return s.calendar; }
    static int capacity(const HandsetState &s) { return std::min(s.calendarCapacity, 255); }
    static std::optional<phonelink2::VendorCalendar> parse(const QList<phonelink2::AtParam> &params)
    {
        return phonelink2::parseCalendar(params);
    }
    static QByteArray params(const phonelink2::VendorCalendar &v) { return phonelink2::calendarParams(v); }
    static phonelink2::VendorCalendar toVendor(const CalendarItem &c) { return emulator::toVendor(c); }
    static CalendarItem fromVendor(const phonelink2::VendorCalendar &v) { return emulator::fromVendor(v); }
    static bool textsFit(const phonelink2::VendorCalendar &v)
    {
        return v.title.toUtf8().size() <= 254 && v.content.toUtf8().size() <= 254;
    }
};

} // namespace

std::unique_ptr<CommandGroup> makeCalendarCommands()
{
    return std::make_unique<VendorBookCommands<CalendarBook>>();
}

} // namespace talvane::emulator
