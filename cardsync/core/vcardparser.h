#pragma once

#include "cardsync/core/vcard.h"
#include "platform/result.h"

#include <QByteArray>
#include <vector>

namespace talvane::cardsync {

// Reads vCard 2.1, 3.0 and 4.0 the way real programs write them: folded lines, quoted-printable
// with soft line breaks, charsets, bare 2.1 parameters, quoted and caret-escaped parameter values,
// grouped properties, escaped commas, semicolons and line breaks, files in UTF-8 (with or without
// a byte-order mark) or UTF-16, several cards to a file. Lines it does not understand are passed
// over; a file without a card, or with a card that never ends, fails.
class VCardParser
{
public:
    static Result<std::vector<VCard>> parse(const QByteArray &data);

    // The largest file the store reads (cards with photos run to some hundred kilobytes).
    static constexpr qint64 kMaxFileBytes = 16 << 20;
};

} // namespace talvane::cardsync
