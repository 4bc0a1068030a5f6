#pragma once

#include "cardsync/ui/editordialog.h"
#include "phonelink/records.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QTimeEdit;

namespace talvane::skinkit {
class CCheckEx;
class CRadioEx;
class CStaticEx;
} // namespace talvane::skinkit

namespace talvane::cardsync {

// The appointment editor (dialog 133) for one CalendarEntry, in the same three modes as the
// contact editor. Without Repeat the entry runs from Start Time to End Time; with it, from "Start
// on :" to "Ends by :" or without end (2099-12-31), daily, weekly, monthly or yearly. The time of
// day is the Reminder picker's. Importance, the reminder flag and the index keep their values.
class CalendarEditor : public EditorDialog
{
    Q_OBJECT

public:
    enum Id
    {
        IdTitle = 1029,
        IdStartTime = 1061,
        IdEndTime = 1062,
        IdReminder = 1063,
        IdRepeat = 1035,
        IdPattern = 1132,
        IdDaily = 1064,
        IdWeekly = 1065,
        IdMonthly = 1066,
        IdYearly = 1067,
        IdStartOnLabel = 1096,
        IdStartOn = 1083,
        IdNoEndDate = 1084,
        IdEndsBy = 1086,
        IdEndsByDate = 1088,
        IdRemark = 1043,
    };

    CalendarEditor(CalendarEntry &entry, bool existing, bool fromHandset, const skinkit::TextTable &texts,
                   const CardSkin &skin, QWidget *parent = nullptr);

protected:
    void save() override;

private:
    void fillControls();
    void repeatToggled(bool on);
    void enableRecurrence(bool on);

    CalendarEntry &m_entry;
    QLineEdit *m_title, *m_remark;
    QDateEdit *m_start, *m_end, *m_startOn, *m_endsByDate;
    QTimeEdit *m_reminder;
    skinkit::CCheckEx *m_repeat;
    QGroupBox *m_pattern;
    skinkit::CRadioEx *m_kinds[4];
    skinkit::CRadioEx *m_noEndDate, *m_endsBy;
    skinkit::CStaticEx *m_startOnLabel;
    QButtonGroup *m_kindGroup, *m_endGroup;
};

} // namespace talvane::cardsync
