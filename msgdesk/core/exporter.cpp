#include "msgdesk/core/exporter.h"

#include "msgdesk/core/logging.h"
#include "msgdesk/core/messagetext.h"
#include "msgdesk/core/msgtexts.h"
#include "platform/paths.h"

#include <QFile>

namespace talvane::msgdesk {

Result<void> exportMessages(const QString &path, const std::vector<MessageRecord> &messages)
{
    QByteArray out;
    auto line = [&out](const char *key, const QByteArray &value) {
        out += QByteArray(key) + " = " + value + " \r\n";
    };
    for (const MessageRecord &m : messages) {
        line("Content", applyContentRule(m.content, ContentRule::WholeFolder));
        line("Phone", oneLineValue(m.phone));
        line("Time", oneLineValue(m.time));
        line("Index", QByteArray::number(m.index));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(out) != out.size() ||
        !file.flush()) {
        qCWarning(lcMsgDesk) << "export not written to" << path << file.errorString();
        return failure(file.errorString());
    }
    return {};
}

platform::FileRequest exportFileRequest(const skinkit::TextTable &texts)
{
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Save;
    request.caption = texts.text(text::CmdSave);
    request.directory = platform::documentsDir();
    request.filter = QStringLiteral("Text Files (*.TXT)");
    request.defaultSuffix = QStringLiteral("txt");
    return request;
}

} // namespace talvane::msgdesk
