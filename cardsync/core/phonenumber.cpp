#include "cardsync/core/phonenumber.h"

#include <cstring>

namespace talvane::cardsync {

QByteArray cleanPhoneNumber(const QByteArray &number)
{
    QByteArray kept;
    kept.reserve(number.size());
    for (const char c : number) {
        if ((c >= '0' && c <= '9') || c == ' ' || c == '#' || c == '*' || c == '+' || c == '?' || c == 'p')
            kept.append(c);
    }
    // "+886 (0)2 ..." keeps its 0, "+30 0210" loses it: only a 0 right after a country code of at
    // most three characters is a trunk prefix.
    if (kept.startsWith('+')) {
        const qsizetype zero = kept.indexOf('0');
        if (zero >= 1 && zero <= 3)
            kept.remove(zero, 1);
    }
    kept.replace(' ', QByteArray());
    return kept;
}

void cleanPhoneNumbers(HandsetBookEntry &entry)
{
    for (char *number : {entry.mobile, entry.home, entry.business, entry.other, entry.fax})
        CleanPhoneNumber(number);
}

} // namespace talvane::cardsync

void CleanPhoneNumber(char *number)
{
    if (!number)
        return;
    const QByteArray clean = talvane::cardsync::cleanPhoneNumber(QByteArray(number));
    std::memcpy(number, clean.constData(), size_t(clean.size()) + 1);
}
