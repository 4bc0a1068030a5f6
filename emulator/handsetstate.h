#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace talvane::emulator {

// Status codes of stored messages, as the handset reports them to the PC.
enum MessageStatus
{
    ReceivedRead = 1,
    ReceivedUnread = 3,
    StoredUnsent = 5,
    StoredSent = 7
};

// A message as a phone stores it: the PDU with its service-centre part. Messages written into the
// state file as number, text and time keep that form when the state is saved again.
struct StoredMessage
{
    int index = 0;
    int status = ReceivedRead;
    QByteArray pdu;
    struct Plain
    {
        QString number;
        QString text;
        QString time; // ISO 8601 with offset, e.g. 2004-12-15T13:45:30+01:00
    };
    std::optional<Plain> plain;
};

struct SimContact
{
    int index = 0;
    QString number;
    QString name;
};

struct Contact
{
    int index = 0;
    QString name, mobile, home, business, other, fax, company, jobTitle, address, email;
    int birthdayYear = 0, birthdayMonth = 0, birthdayDay = 0;
};

struct CalendarItem
{
    int index = 0;
    QString title, content;
    int startYear = 0, startMonth = 0, startDay = 0;
    int endYear = 0, endMonth = 0, endDay = 0;
    int hour = 0, minute = 0, importance = 0, repeat = 0, reminder = 0;
};

struct HandsetFile
{
    QString name;
    QByteArray data;
};

// One message the handset sent, as it left: what a test checks.
struct SentMessage
{
    QString number;
    QString text;   // the decoded text, or the data in hex for 8-bit messages
    QString coding; // "gsm7", "ucs2" or "8bit"
};

// Everything the handset holds. Kept in a JSON file (see docs/handset-protocol.md).
struct HandsetState
{
    QString model = QStringLiteral("Kestrel");
    std::vector<StoredMessage> simMessages;
    int simMessageCapacity = 50;
    std::vector<StoredMessage> handsetMessages;
    int handsetMessageCapacity = 1000;
    std::vector<SimContact> simBook;
    int simBookCapacity = 250;
    std::vector<Contact> contacts;
    int contactCapacity = 300;
    std::vector<CalendarItem> calendar;
    int calendarCapacity = 100;
    // Folders of files by name: Pictures, Ringtones, Animations, Frames, Applications.
    std::map<QString, std::vector<HandsetFile>> folders;
    qint64 fileCapacity = 16 * 1024 * 1024;
    // What the handset uses its files for: a role's word (MAIN, SUB, RING, STARTUP) to
    // "<folder>/<name>". A role not listed uses the handset's own default.
    std::map<QString, QString> assignments;
    std::vector<SentMessage> sentLog;

    static QStringList defaultFolders();
    // A handset with its default folders and nothing in them.
    static HandsetState empty();

    // Gives plain messages their PDU and entries without an index the first free one.
    Result<void> normalise();

    qint64 filesUsed() const;
    qint64 freeSpace() const { return fileCapacity - filesUsed(); }

    // Every number is checked: a capacity, index or status out of its range is refused with
    // the key that holds it.
    static Result<HandsetState> fromJson(const QByteArray &json);
    QByteArray toJson() const;
    // A missing file gives an empty handset; an unreadable or malformed one is an error.
    static Result<HandsetState> load(const QString &path);
    // Replaces the file crash-safely (temporary file, flushed to disk, renamed over it), making
    // its folder first when it does not exist yet.
    Result<void> save(const QString &path) const;

    // The largest file memory a state file may give a handset (1 TiB).
    static constexpr qint64 kMaxFileCapacity = qint64(1) << 40;
};

} // namespace talvane::emulator
