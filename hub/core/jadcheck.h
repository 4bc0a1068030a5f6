#pragma once

#include <QByteArray>
#include <QString>

namespace talvane::hub {

// Whether a Java application descriptor may be sent to the handset: its JAR lies beside it (the
// same folder and base name, ".jar"), it can be read, and its first "MIDlet-Name:" carries a value
// of printable ASCII. Line breaks right after the key are skipped, so the value may stand on the
// next line; blanks, tabs and carriage returns at its end are not part of it.
bool checkJad(const QString &jadPath);

// The value of the first "MIDlet-Name:" in a descriptor's content; empty when there is none.
QByteArray midletName(const QByteArray &content);

} // namespace talvane::hub
