#pragma once

#include <QByteArray>

// The one normalisation every phone number gets before it goes to the handset: dial characters
// only, a trunk "0" after a short country code dropped, no blanks.

// Cleans the zero-terminated number in place; the result is never longer than the input.
void CleanPhoneNumber(char *number);

namespace talvane::cardsync {

// The same rule on a copy.
QByteArray cleanPhoneNumber(const QByteArray &number);

} // namespace talvane::cardsync
