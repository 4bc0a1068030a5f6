#pragma once

#include "emulator/handsetstate.h"

#include <QByteArray>
#include <vector>

namespace talvane::emulator {

// The stores a command's memory name picks: "SM" the SIM's, "ME" the phone's own. Every handset
// keeps messages in both; the standard phone also has a book of its own, which is the contacts
// seen as a name and one number an entry.

std::vector<StoredMessage> &messageMemory(HandsetState &s, const QByteArray &memory);
int messageMemoryCapacity(const HandsetState &s, const QByteArray &memory);

struct BookMemory
{
    int capacity = 0;
    // The longest number and name (in characters) it takes: AT+CPBR=? reports them and AT+CPBW
    // refuses anything longer.
    int numberLength = 0, nameLength = 0;
    std::vector<SimContact> entries;
};

BookMemory readBook(const HandsetState &s, const QByteArray &memory);
// Puts the book's entries back; in the phone's memory, contacts the entries leave as they were
// keep every other field they had.
void writeBook(HandsetState &s, const QByteArray &memory, const std::vector<SimContact> &entries);

} // namespace talvane::emulator
