#pragma once

#include <QLoggingCategory>

// The phone link's log: a PhoneLink2 that did not load, or that lacks a function a program needs.
Q_DECLARE_LOGGING_CATEGORY(lcPhoneLink)
