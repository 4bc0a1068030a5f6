#pragma once

#include "skinkit/skintoggle.h"

#include <QRadioButton>

namespace talvane::skinkit {

// A radio button drawn from a six-frame picture strip (unchecked, checked, unchecked hover, checked hover,
// unchecked disabled, checked disabled) with its text to the right. Without a strip it draws only its text.
class CRadioEx : public SkinToggle<QRadioButton>
{
    Q_OBJECT

public:
    explicit CRadioEx(QWidget *parent = nullptr) : SkinToggle(QString(), parent) {}
    explicit CRadioEx(const QString &text, QWidget *parent = nullptr) : SkinToggle(text, parent) {}
};

} // namespace talvane::skinkit
