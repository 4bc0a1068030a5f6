#pragma once

#include "emulator/emulatorextension.h"
#include "emulator/indexedstore.h"

namespace talvane::emulator {

// The three vendor commands over one of the handset's books: `Book::kList` (its count and
// capacity with `=?`, else every entry), `Book::kWrite` (one entry into the location given, or
// the first free one) and `Book::kDelete`. `Book` names the commands, the store and its
// capacity in the state, the record line and the mapping between the two.
template <typename Book>
class VendorBookCommands : public CommandGroup
{
public:
    bool handle(const AtCommand &command, EmulatorSession &session) override
    {
        const QByteArray &name = command.name;
        const char form = command.form;
        if (name != Book::kList && name != Book::kWrite && name != Book::kDelete)
            return false;
        HandsetState &s = session.state();
        auto &items = Book::items(s);
        const int capacity = Book::capacity(s);
        if (name == Book::kList) {
            if (form == 't') {
                session.reply(QByteArray(Book::kList) + ": " + QByteArray::number(qint64(items.size())) +
                              ',' + QByteArray::number(capacity));
            } else {
                sortByIndex(items);
                QByteArray out;
                for (const auto &item : items)
                    session.addToListing(out, "\r\n" + QByteArray(Book::kList) + ": " +
                                                  Book::params(Book::toVendor(item)));
                session.send(out + "\r\n");
            }
        } else if (name == Book::kWrite) {
            const auto params = phonelink2::parseParams(command.args);
            const auto entry = params ? Book::parse(*params) : std::nullopt;
            if (form != '=' || !entry || entry->index < 0 || entry->index > capacity) {
                session.error(entry ? kCmeInvalidIndex : kCmeUnknown);
                return true;
            }
            if (!Book::textsFit(*entry)) {
                session.error(kCmeTextTooLong);
                return true;
            }
            const int index = storeEntry(items, Book::fromVendor(*entry), capacity);
            if (index == 0) {
                session.error(kCmeMemoryFull);
                return true;
            }
            session.stateChanged();
            session.reply(QByteArray(Book::kWrite) + ": " + QByteArray::number(index));
        } else {
            qsizetype deleted = 0;
            if (const int code = deleteListed(items, form, command.args, deleted)) {
                session.error(code);
                return true;
            }
            session.stateChanged();
            session.reply(QByteArray(Book::kDelete) + ": " + QByteArray::number(qint64(deleted)));
        }
        session.ok();
        return true;
    }
};

} // namespace talvane::emulator
