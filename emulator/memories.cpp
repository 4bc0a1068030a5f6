#include "emulator/memories.h"

#include "emulator/indexedstore.h"

namespace talvane::emulator {

namespace {

constexpr int kSimNumberLength = 20, kSimNameLength = 14;
// The standard phone's own book takes longer names than its SIM.
constexpr int kPhoneNumberLength = 40, kPhoneNameLength = 30;

} // namespace

std::vector<StoredMessage> &messageMemory(HandsetState &s, const QByteArray &memory)
{
    return memory == "ME" ? s.handsetMessages : s.simMessages;
}

int messageMemoryCapacity(const HandsetState &s, const QByteArray &memory)
{
    return memory == "ME" ? s.handsetMessageCapacity : s.simMessageCapacity;
}

BookMemory readBook(const HandsetState &s, const QByteArray &memory)
{
    if (memory != "ME")
        return {s.simBookCapacity, kSimNumberLength, kSimNameLength, s.simBook};
    BookMemory book{s.contactCapacity, kPhoneNumberLength, kPhoneNameLength, {}};
    for (const Contact &c : s.contacts)
        book.entries.push_back({c.index, c.mobile, c.name});
    return book;
}

void writeBook(HandsetState &s, const QByteArray &memory, const std::vector<SimContact> &entries)
{
    if (memory != "ME") {
        s.simBook = entries;
        return;
    }
    std::erase_if(s.contacts, [&](const Contact &c) {
        return std::none_of(entries.begin(), entries.end(),
                            [&](const SimContact &e) { return e.index == c.index; });
    });
    for (const SimContact &e : entries) {
        Contact fresh;
        fresh.index = e.index;
        fresh.name = e.name;
        fresh.mobile = e.number;
        auto it = findIndex(s.contacts, e.index);
        if (it == s.contacts.end())
            s.contacts.push_back(fresh);
        else if (it->name != e.name || it->mobile != e.number)
            *it = fresh;
    }
}

} // namespace talvane::emulator
