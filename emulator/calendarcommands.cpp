#include "emulator/calendarcommands.h"

#include "emulator/indexedstore.h"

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

class CalendarCommands : public CommandGroup
{
public:
    bool handle(const AtCommand &command, EmulatorSession &session) override
    {
        const QByteArray &name = command.name;
        const char form = command.form;
        if (name != "*OCAR" && name != "*OCAW" && name != "*OCAD")
            return false;
        HandsetState &s = session.state();
        const int capacity = std::min(s.calendarCapacity, 255);
        if (name == "*OCAR") {
            if (form == 't') {
                session.reply("*OCAR: " + QByteArray::number(qint64(s.calendar.size())) + ',' +
                              QByteArray::number(capacity));
            } else {
                sortByIndex(s.calendar);
                QByteArray out;
                for (const CalendarItem &c : s.calendar) {
                    session.addToListing(out, "\r\n*OCAR: " + phonelink2::calendarParams(toVendor(c)));
                }
                session.send(out + "\r\n");
            }
        } else if (name == "*OCAW") {
            const auto params = phonelink2::parseParams(command.args);
            const auto entry = params ? phonelink2::parseCalendar(*params) : std::nullopt;
            if (form != '=' || !entry || entry->index < 0 || entry->index > capacity) {
                session.error(entry ? kCmeInvalidIndex : kCmeUnknown);
                return true;
            }
            if (entry->title.toUtf8().size() > 254 || entry->content.toUtf8().size() > 254) {
                session.error(kCmeTextTooLong);
                return true;
            }
            const int index = storeEntry(s.calendar, fromVendor(*entry), capacity);
            if (index == 0) {
                session.error(kCmeMemoryFull);
                return true;
            }
            session.stateChanged();
            session.reply("*OCAW: " + QByteArray::number(index));
        } else {
            qsizetype deleted = 0;
            if (const int code = deleteListed(s.calendar, form, command.args, deleted)) {
                session.error(code);
                return true;
            }
            session.stateChanged();
            session.reply("*OCAD: " + QByteArray::number(qint64(deleted)));
        }
        session.ok();
        return true;
    }
};

} // namespace

std::unique_ptr<CommandGroup> makeCalendarCommands()
{
    return std::make_unique<CalendarCommands>();
}

} // namespace talvane::emulator
