#pragma once

#include <QLoggingCategory>

// PhoneLink2's log: what a reply held that could not be taken, and why the link gave up.
Q_DECLARE_LOGGING_CATEGORY(lcPhoneLink2)
