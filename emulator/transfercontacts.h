#pragma once

#include "emulator/handsetstate.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace talvane::emulator {

// The handset's contacts as one vCard 3.0 file (what a contacts backup carries), and back.
// The file name inside the backup's Contacts folder.
inline constexpr char kContactsFile[] = "contacts.vcf";
QByteArray contactsToVcard(const std::vector<Contact> &contacts);
// Nothing when the text is not a list of vCards this handset wrote.
std::optional<std::vector<Contact>> contactsFromVcard(const QByteArray &vcard);

} // namespace talvane::emulator
