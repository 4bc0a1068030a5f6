#pragma once

#include <QString>

namespace talvane::skinkit {

// A process-wide table of window messages registered by name: the same name always gets the same
// number, numbers are taken from 0xC000 upwards, and 0 means the name was empty or the table is full.
unsigned registerWindowMessage(const QString &name);

// The numbers of the three messages every program linking the toolkit registers at start-up.
// Nothing in the suite sends or handles them.
struct ToolkitMessages
{
    unsigned panDown = 0;    // VHO_PHOTOWND2_PANDOWN
    unsigned panUp = 0;      // VHO_PHOTOWND2_PANUP
    unsigned dropperPos = 0; // VHO_PHOTOWND2_DROPPERPOS
};

// Registers the three messages and keeps their numbers; calling it again gives the same numbers.
ToolkitMessages registerToolkitMessages();
// The kept numbers; all 0 before registerToolkitMessages() ran.
ToolkitMessages toolkitMessages();

} // namespace talvane::skinkit
