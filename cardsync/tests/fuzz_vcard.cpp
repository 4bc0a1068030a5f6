// Feeds arbitrary bytes to the vCard reader and the contact mapping. Beyond not crashing: every
// text of an entry stays inside its slot, and a card written from an entry reads back with the
// same name, company, job title and e-mail.
#include "cardsync/core/contactmapping.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/vcardparser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace talvane::cardsync;

namespace {

template <std::size_t N>
void mustEndInSlot(const char (&slot)[N])
{
    if (strnlen(slot, N) >= N)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto cards = VCardParser::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!cards)
        return 0;
    for (const VCard &card : *cards) {
        card.isGroup();
        const HandsetBookEntry e = entryFromCard(card);
        for (const auto *slot : {&e.name, &e.mobile, &e.home, &e.business, &e.other, &e.fax, &e.company,
                                 &e.jobTitle, &e.address, &e.email})
            mustEndInSlot(*slot);
        ContactFields f;
        f.name = displayText(slotText(e.name));
        f.company = displayText(slotText(e.company));
        f.jobTitle = displayText(slotText(e.jobTitle));
        f.email = displayText(slotText(e.email));
        const auto again = VCardParser::parse(cardFromFields(f, QStringLiteral("fuzz")));
        if (!again || again->size() != 1)
            std::abort();
        const HandsetBookEntry back = entryFromCard(again->front());
        if (std::strcmp(back.name, e.name) != 0 || std::strcmp(back.company, e.company) != 0 ||
            std::strcmp(back.jobTitle, e.jobTitle) != 0 || std::strcmp(back.email, e.email) != 0)
            std::abort();
    }
    return 0;
}
