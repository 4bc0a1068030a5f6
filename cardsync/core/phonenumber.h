#pragma once

#include "phonelink/records.h"

#include <QByteArray>

// The one normalisation every phone number gets before it goes to the handset: dial characters
// only, a trunk "0" after a short country code dropped, no blanks.

// Cleans the zero-terminated number in place; the result is never longer than the input.
void CleanPhoneNumber(char *number);

namespace talvane::cardsync {

// The same rule on a copy.
QByteArray cleanPhoneNumber(const QByteArray &number);
// Cleans the five numbers of an entry: mobile, home, business, other and fax.
void cleanPhoneNumbers(HandsetBookEntry &entry);

} // namespace talvane::cardsync
