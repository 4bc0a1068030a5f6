#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace talvane::phonelink2 {

// One parameter of an AT command or reply: a quoted string (escapes undone) or a bare token.
struct AtParam
{
    bool quoted = false;
    QByteArray value;
    std::optional<int> toInt() const;
    QString text() const { return QString::fromUtf8(value); }
};

// Splits "1,\"a,b\",(1-250),,7" at the commas outside quotes and parentheses. Strings are UTF-8
// with \XX escapes (two hex digits) for '"', '\', and control bytes. Nothing on an open quote or
// a bad escape.
std::optional<QList<AtParam>> parseParams(const QByteArray &text);
// A quoted UTF-8 string with the escapes above.
QByteArray quote(const QString &text);
QByteArray quoteBytes(const QByteArray &utf8);
// Text in the UCS2 character set of AT+CSCS: four hex digits per UTF-16 unit, big-endian.
QByteArray toUcs2Hex(const QString &text);
std::optional<QString> fromUcs2Hex(const QByteArray &hex);
// A phone number as a phone may give it under AT+CSCS="UCS2": hex when it decodes to dial
// characters, else as it stands.
QString phoneNumberText(const QByteArray &value);
// A name as a phone gives it under AT+CSCS="UCS2": hex, perhaps ended by a NUL octet or NUL units
// that are no part of it, else as it stands.
QString nameText(const QByteArray &value);

// A handset phone-book entry as the vendor commands carry it.
struct VendorContact
{
    enum Field
    {
        Name,
        Mobile,
        Home,
        Business,
        Other,
        Fax,
        Company,
        JobTitle,
        Address,
        Email,
        FieldCount
    };
    int index = 0;
    std::array<QString, FieldCount> fields;
    int birthdayYear = 0, birthdayMonth = 0, birthdayDay = 0;
};

// A calendar entry as the vendor commands carry it.
struct VendorCalendar
{
    int index = 0;
    QString title, content;
    int startYear = 0, startMonth = 0, startDay = 0;
    int endYear = 0, endMonth = 0, endDay = 0;
    int hour = 0, minute = 0, importance = 0, repeat = 0, reminder = 0;
};

// <index>,"name","mobile",...,"email",<yyyymmdd>; empty parameters at the end are left out.
QByteArray contactParams(const VendorContact &c);
std::optional<VendorContact> parseContact(const QList<AtParam> &params);
// <index>,"title","content",<start yyyymmdd>,<end yyyymmdd>,<hhmm>,<importance>,<repeat>,<reminder>
QByteArray calendarParams(const VendorCalendar &c);
std::optional<VendorCalendar> parseCalendar(const QList<AtParam> &params);

} // namespace talvane::phonelink2
