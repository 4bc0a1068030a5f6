#include "emulator/handsetbookcommands.h"

#include "emulator/indexedstore.h"

namespace talvane::emulator {

namespace {

phonelink2::VendorContact toVendor(const Contact &c)
{
    phonelink2::VendorContact v;
    v.index = c.index;
    v.fields = {c.name, c.mobile,  c.home,     c.business, c.other,
                c.fax,  c.company, c.jobTitle, c.address,  c.email};
    v.birthdayYear = c.birthdayYear;
    v.birthdayMonth = c.birthdayMonth;
    v.birthdayDay = c.birthdayDay;
    return v;
}

Contact fromVendor(const phonelink2::VendorContact &v)
{
    Contact c;
    c.index = v.index;
    QString *fields[] = {&c.name, &c.mobile,  &c.home,     &c.business, &c.other,
                         &c.fax,  &c.company, &c.jobTitle, &c.address,  &c.email};
    for (size_t i = 0; i < v.fields.size(); ++i)
        *fields[i] = v.fields[i];
    c.birthdayYear = v.birthdayYear;
    c.birthdayMonth = v.birthdayMonth;
    c.birthdayDay = v.birthdayDay;
    return c;
}

class HandsetBookCommands : public CommandGroup
{
public:
    bool handle(const AtCommand &command, EmulatorSession &session) override
    {
        const QByteArray &name = command.name;
        const char form = command.form;
        if (name != "*OPBR" && name != "*OPBW" && name != "*OPBD")
            return false;
        HandsetState &s = session.state();
        if (name == "*OPBR") {
            if (form == 't') {
                session.reply("*OPBR: " + QByteArray::number(qint64(s.contacts.size())) + ',' +
                              QByteArray::number(s.contactCapacity));
            } else {
                sortByIndex(s.contacts);
                QByteArray out;
                for (const Contact &c : s.contacts) {
                    session.addToListing(out, "\r\n*OPBR: " + phonelink2::contactParams(toVendor(c)));
                }
                session.send(out + "\r\n");
            }
        } else if (name == "*OPBW") {
            const auto params = phonelink2::parseParams(command.args);
            const auto entry = params ? phonelink2::parseContact(*params) : std::nullopt;
            if (form != '=' || !entry || entry->index < 0 || entry->index > s.contactCapacity) {
                session.error(entry ? kCmeInvalidIndex : kCmeUnknown);
                return true;
            }
            for (const QString &f : entry->fields) {
                if (f.toUtf8().size() > 254) {
                    session.error(kCmeTextTooLong);
                    return true;
                }
            }
            const int index = storeEntry(s.contacts, fromVendor(*entry), s.contactCapacity);
            if (index == 0) {
                session.error(kCmeMemoryFull);
                return true;
            }
            session.stateChanged();
            session.reply("*OPBW: " + QByteArray::number(index));
        } else {
            qsizetype deleted = 0;
            if (const int code = deleteListed(s.contacts, form, command.args, deleted)) {
                session.error(code);
                return true;
            }
            session.stateChanged();
            session.reply("*OPBD: " + QByteArray::number(qint64(deleted)));
        }
        session.ok();
        return true;
    }
};

} // namespace

std::unique_ptr<CommandGroup> makeHandsetBookCommands()
{
    return std::make_unique<HandsetBookCommands>();
}

} // namespace talvane::emulator
