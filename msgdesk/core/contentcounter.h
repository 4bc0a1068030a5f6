#pragma once

#include <QString>

namespace talvane::msgdesk {

// The compose window's counter. A message of plain ASCII counts against 160 characters; one
// holding any other character goes as UCS-2 and counts against 70. Characters are counted in
// UTF-16 units, the way the handset counts them.
struct ContentCount
{
    static constexpr int kGsmLimit = 160;
    static constexpr int kUcs2Limit = 70;

    QString text;  // the content, cut to its limit
    int count = 0; // UTF-16 units of `text`
    bool ucs2 = false;
    bool cut = false; // `text` is shorter than what was given

    int limit() const { return ucs2 ? kUcs2Limit : kGsmLimit; }
    // "%d/160" or "%d/70".
    QString counterText() const;
};

// Counts `content` and cuts it to its limit, never between the two halves of a character that
// takes two UTF-16 units.
ContentCount countContent(const QString &content);

} // namespace talvane::msgdesk
