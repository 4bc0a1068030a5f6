#pragma once

#include <QDateTime>
#include <QStringList>

namespace talvane::platform {

// Temporary files that writes killed half-way leave behind: a crash-safe write's
// ".<name>.XXXXXX" beside the file it replaces, the writability probe's ".talvane-probe-*".
// They are copies of private data that nothing else ever removes, so each program clears its own
// at start.
//
// Removes, in each of `dirs`, the regular files whose names match one of `patterns` ('*' any run
// of characters, '?' one character, letter case ignored) and that were last changed before
// `olderThan`, by default the start of this process, so that a write under way in the program
// itself or in one started after it is never touched. Links, folders and other files stay.
// Returns how many were removed.
int removeLeftoverTemporaries(const QStringList &dirs, const QStringList &patterns);
int removeLeftoverTemporaries(const QStringList &dirs, const QStringList &patterns,
                              const QDateTime &olderThan);

// When this process started (to the clock tick), from the kernel's process table.
QDateTime processStartTime();

// The name pattern of the temporary files a crash-safe write of `fileName` makes.
QString temporaryPatternFor(const QString &fileName);
// The name pattern of the writability probe's files.
QString probePattern();

} // namespace talvane::platform
