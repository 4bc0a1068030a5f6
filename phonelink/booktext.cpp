#include "phonelink/booktext.h"

#include "platform/textcodec.h"

#include <string_view>

namespace talvane::phonelink {

void handsetEntryToPcText(HandsetBookEntry &entry)
{
    for (char *field : {entry.name, entry.company, entry.jobTitle, entry.address}) {
        const QByteArray text = platform::toLocal(platform::fromUtf16Le(field, 255));
        platform::copyToField(field, 255, std::string_view(text.constData(), size_t(text.size())));
    }
}

} // namespace talvane::phonelink
