#include "hub/core/standardphone.h"

#include "platform/clock.h"
#include "platform/serialport.h"

#include <QByteArray>
#include <QList>
#include <algorithm>

namespace talvane::hub {

namespace {

// Sends one command line and waits for its final result code: true for OK. An echo of the
// command and information lines before the result are passed over.
bool answeredOk(platform::SerialPort &line, const QByteArray &command, int timeoutMs)
{
    const QByteArray bytes = command + '\r';
    if (!line.writeAll(bytes.constData(), size_t(bytes.size()), timeoutMs))
        return false;
    const qint64 end = platform::steadyMs() + timeoutMs;
    QByteArray answer;
    char buffer[512];
    for (qint64 left = timeoutMs; left > 0 && answer.size() < 65536; left = end - platform::steadyMs()) {
        const ssize_t n = line.read(buffer, sizeof buffer, int(left));
        if (n < 0)
            return false;
        answer.append(buffer, qsizetype(n));
        const qsizetype complete = answer.lastIndexOf('\n');
        for (const QByteArray &l : answer.left(complete + 1).split('\n')) {
            const QByteArray code = l.trimmed();
            if (code == "OK")
                return true;
            if (code == "ERROR" || code.startsWith("+CME ERROR") || code.startsWith("+CMS ERROR"))
                return false;
        }
    }
    return false;
}

} // namespace

bool standardPhoneAnswers(int port, int timeoutMs)
{
    platform::SerialPort line;
    if (port <= 0 || !line.openCom(port, 115200))
        return false;
    return answeredOk(line, "AT", timeoutMs) && answeredOk(line, "AT+CGMI", timeoutMs);
}

} // namespace talvane::hub
