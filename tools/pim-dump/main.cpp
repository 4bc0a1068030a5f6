// pim-dump contacts|calendar: reads the PC store the way CardSync's read operations do and prints
// each record's fields, one "Field: value" line each and a blank line between records, so that a
// person can see what CardSync will show. Messages CardSync would show go to standard error.

#include "cardsync/core/pimstore.h"
#include "cardsync/core/recorddump.h"
#include "cardsync/core/synctables.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

using namespace talvane;

namespace {

// Message boxes become lines on standard error, answered with their default button.
class ConsolePrompt : public platform::Prompt
{
public:
    platform::PromptAnswer message(const platform::MessageRequest &request) override
    {
        std::fprintf(stderr, "pim-dump: %s\n", request.text.toUtf8().constData());
        return request.buttons == platform::PromptButtons::YesNo ? platform::PromptAnswer::Yes
                                                                 : platform::PromptAnswer::Ok;
    }
    std::optional<QString> file(const platform::FileRequest &) override { return std::nullopt; }
};

void print(const QStringList &records)
{
    const QByteArray text = records.join(QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool contacts = argc == 2 && std::strcmp(argv[1], "contacts") == 0;
    const bool calendar = argc == 2 && std::strcmp(argv[1], "calendar") == 0;
    if (!contacts && !calendar) {
        std::fprintf(stderr,
                     "usage: pim-dump contacts|calendar\n"
                     "  prints the contacts or calendar entries of the PC store as CardSync reads them\n");
        return 2;
    }
    ConsolePrompt console;
    platform::setPrompt(&console);
    const cardsync::PimStore store;
    cardsync::SyncTables tables;
    QStringList records;
    if (contacts) {
        const int count = store.readContacts(tables.pcContacts);
        if (count < 0)
            return 1;
        for (int i = 0; i < count; ++i)
            records << cardsync::contactDump(tables.pcContacts[size_t(i)]);
    } else {
        const int count = store.readAppointments(tables.pcAppointments);
        for (int i = 0; i < count; ++i)
            records << cardsync::calendarDump(tables.pcAppointments[size_t(i)]);
    }
    print(records);
    platform::setPrompt(nullptr);
    return 0;
}
