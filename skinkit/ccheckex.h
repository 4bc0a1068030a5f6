#pragma once

#include "skinkit/skintoggle.h"

#include <QCheckBox>

namespace talvane::skinkit {

// A check box drawn from a six-frame picture strip (unchecked, checked, unchecked hover, checked hover,
// unchecked disabled, checked disabled) with its text to the right. Without a strip it draws only its text.
class CCheckEx : public SkinToggle<QCheckBox>
{
    Q_OBJECT

public:
    explicit CCheckEx(QWidget *parent = nullptr) : SkinToggle(QString(), parent) {}
    explicit CCheckEx(const QString &text, QWidget *parent = nullptr) : SkinToggle(text, parent) {}
};

} // namespace talvane::skinkit
