#pragma once

#include "phonelink/phonelinkbinder.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

// The two bindings of PhoneLink2 that CardSync makes: the main window's at start, and each
// progress window's own when it opens. Each needs its own list of names.
namespace talvane::cardsync {

enum class BindingUse
{
    MainWindow,
    ProgressWindow
};

// The names a binding needs, in the order they are bound.
QStringList bindingNames(BindingUse use);
// The names of the list the loaded library lacks.
QStringList missingNames(const phonelink::PhoneLinkBinder &binder, BindingUse use);
// Loads PhoneLink2 (from `dir`, by default the program directory first) and checks the list;
// fails when it does not load or lacks a name.
Result<void> bindPhoneLink(phonelink::PhoneLinkBinder &binder, BindingUse use,
                           const QString &dir = QString());

} // namespace talvane::cardsync
