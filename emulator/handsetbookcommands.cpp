#include "emulator/handsetbookcommands.h"

#include "emulator/vendorbookcommands.h"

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

// The handset's contacts; a field holds at most 254 bytes.
struct ContactBook
{
    static constexpr const char *kList = "*OPBR";
    static constexpr const char *kWrite = "*OPBW";
    static constexpr const char *kDelete = "*OPBD";
    static std::vector<Contact> &items(HandsetState &s) { return s.contacts; }
    static int capacity(const HandsetState &s) { return s.contactCapacity; }
    static std::optional<phonelink2::VendorContact> parse(const QList<phonelink2::AtParam> &params)
    {
        return phonelink2::parseContact(params);
    }
    static QByteArray params(const phonelink2::VendorContact &v) { return phonelink2::contactParams(v); }
    static phonelink2::VendorContact toVendor(const Contact &c) { return emulator::toVendor(c); }
    static Contact fromVendor(const phonelink2::VendorContact &v) { return emulator::fromVendor(v); }
    static bool textsFit(const phonelink2::VendorContact &v)
    {
        return std::all_of(v.fields.begin(), v.fields.end(),
                           [](const QString &f) { return f.toUtf8().size() <= 254; });
    }
};

} // namespace

std::unique_ptr<CommandGroup> makeHandsetBookCommands()
{
    return std::make_unique<VendorBookCommands<ContactBook>>();
}

} // namespace talvane::emulator
