#pragma once

#include <QLoggingCategory>

// GuidePane's developer log: what the wizards could not do, never a file's content.
Q_DECLARE_LOGGING_CATEGORY(lcGuide)
