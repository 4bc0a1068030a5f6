#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
// The line trace (platform/linetrace.h) as log messages; off unless asked for with
// QT_LOGGING_RULES="talvane.line.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLine)
