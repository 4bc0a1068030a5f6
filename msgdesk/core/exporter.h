#pragma once

#include "msgdesk/core/messagerecord.h"
#include "platform/prompt.h"
#include "platform/result.h"
#include "skinkit/texttable.h"

#include <QString>
#include <vector>

namespace talvane::msgdesk {

// Appends messages to a text file in the entry lines of a folder file, without a header:
// "Content = ... ", "Phone = ... ", "Time = ... " (as stored), "Index = ... ", each with a
// blank and CR LF. Line breaks in the content become blanks. An existing file keeps its
// content; the messages are added at its end in the order given.
Result<void> exportMessages(const QString &path, const std::vector<MessageRecord> &messages);

// The save dialog of an export: titled "Save", starting in the documents folder, for "Text
// Files" (*.TXT) with the default suffix txt and no proposed name.
platform::FileRequest exportFileRequest(const skinkit::TextTable &texts);

} // namespace talvane::msgdesk
