#pragma once

#include "phonelink/records.h"

namespace talvane::phonelink {

// Records the PC sends to PhoneLink2 carry 8-bit text in every field. A contact read from the
// handset carries its name, company, job title and address as UTF-16LE; before it goes back (a
// replace is a delete by index, then a put of the changed entry) those four fields are turned
// into 8-bit text with this, cut to their 255-byte slots on a character boundary. The other
// fields, the index and the birthday stay as they are.
void handsetEntryToPcText(HandsetBookEntry &entry);

} // namespace talvane::phonelink
