#include "cardsync/ui/calendareditor.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/ui/cardskin.h"
#include "platform/clock.h"
#include "skinkit/ccheckex.h"
#include "skinkit/cradioex.h"
#include "skinkit/cstaticex.h"
#include "skinkit/texttable.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimeEdit>

namespace talvane::cardsync {

namespace {

constexpr int kLabelWidth = 90;
constexpr int kField = 116; // left edge of the fields

QDate dateOf(int year, int month, int day)
{
    return QDate(year, month, day);
}

void setDate(const QDate &date, int32_t &year, int32_t &month, int32_t &day)
{
    year = date.year();
    month = date.month();
    day = date.day();
}

} // namespace

CalendarEditor::CalendarEditor(CalendarEntry &entry, bool existing, bool fromHandset,
                               const skinkit::TextTable &texts, const CardSkin &skin, QWidget *parent)
    : EditorDialog(existing, fromHandset, texts, skin, parent), m_entry(entry)
{
    setWindowTitle(texts.text(existing ? TxtCalendar : TxtNewCalendar));
    setFixedSize(470, 452);

    label(1127, TxtTitle, QRect(20, 20, kLabelWidth, 24));
    m_title = lineEdit(IdTitle, QRect(kField, 19, 334, 26));
    label(1128, TxtStartTime, QRect(20, 54, kLabelWidth, 24));
    m_start = dateEdit(IdStartTime, QRect(kField, 53, 150, 26));
    label(1129, TxtEndTime, QRect(20, 86, kLabelWidth, 24));
    m_end = dateEdit(IdEndTime, QRect(kField, 85, 150, 26));
    label(1130, TxtReminder, QRect(20, 118, kLabelWidth, 24));
    m_reminder = new QTimeEdit(this);
    m_reminder->setObjectName(QString::number(IdReminder));
    m_reminder->setGeometry(kField, 117, 100, 26);
    m_reminder->setDisplayFormat(QStringLiteral("HH:mm"));

    m_repeat = new skinkit::CCheckEx(texts.text(TxtRepeat), this);
    m_repeat->setObjectName(QString::number(IdRepeat));
    m_repeat->setGeometry(20, 154, 200, 24);
    skin.applyCheck(*m_repeat);

    m_pattern = new QGroupBox(texts.text(TxtRecurrencePattern), this);
    m_pattern->setObjectName(QString::number(IdPattern));
    m_pattern->setGeometry(20, 184, 430, 164);
    skin.applyGroupTitle(*m_pattern);

    const unsigned kindTexts[] = {TxtDaily, TxtWeekly, TxtMonthly, TxtYearly};
    const int kindIds[] = {IdDaily, IdWeekly, IdMonthly, IdYearly};
    m_kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_kinds[i] = new skinkit::CRadioEx(texts.text(kindTexts[i]), this);
        m_kinds[i]->setObjectName(QString::number(kindIds[i]));
        m_kinds[i]->setGeometry(40 + i * 102, 212, 100, 24);
        skin.applyRadio(*m_kinds[i]);
        m_kindGroup->addButton(m_kinds[i], i + 1);
    }
    m_startOnLabel = label(IdStartOnLabel, TxtStartOn, QRect(40, 246, 96, 24));
    m_startOn = dateEdit(IdStartOn, QRect(150, 245, 150, 26));
    m_noEndDate = new skinkit::CRadioEx(texts.text(TxtNoEndDate), this);
    m_noEndDate->setObjectName(QString::number(IdNoEndDate));
    m_noEndDate->setGeometry(40, 280, 200, 24);
    m_endsBy = new skinkit::CRadioEx(texts.text(TxtEndsBy), this);
    m_endsBy->setObjectName(QString::number(IdEndsBy));
    m_endsBy->setGeometry(40, 312, 106, 24);
    m_endsByDate = dateEdit(IdEndsByDate, QRect(150, 311, 150, 26));
    m_endGroup = new QButtonGroup(this);
    for (skinkit::CRadioEx *r : {m_noEndDate, m_endsBy}) {
        skin.applyRadio(*r);
        m_endGroup->addButton(r);
    }

    label(1131, TxtRemark, QRect(20, 364, kLabelWidth, 24));
    m_remark = lineEdit(IdRemark, QRect(kField, 363, 334, 26));

    // Unlike the contact editor's, this Update is not one of the numbered texts.
    buttons(TxtSave, kUpdate, QPoint(252, 406), QPoint(354, 406));
    fillControls();
    connect(m_repeat, &QAbstractButton::toggled, this, &CalendarEditor::repeatToggled);
    applyMode();
}

void CalendarEditor::enableRecurrence(bool on)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_kinds[0], m_kinds[1], m_kinds[2], m_kinds[3], m_startOn,
                                          m_startOnLabel, m_noEndDate, m_endsBy, m_endsByDate})
        w->setEnabled(on);
    m_start->setEnabled(!on);
    m_end->setEnabled(!on);
}

void CalendarEditor::repeatToggled(bool on)
{
    if (on)
        m_kinds[0]->setChecked(true);
    enableRecurrence(on);
}

void CalendarEditor::fillControls()
{
    m_title->setText(displayText(slotText(m_entry.title)));
    m_remark->setText(displayText(slotText(m_entry.content)));
    const QDateTime now = platform::localNow();
    const QDate start = dateOf(m_entry.startYear, m_entry.startMonth, m_entry.startDay);
    const QDate end = dateOf(m_entry.endYear, m_entry.endMonth, m_entry.endDay);
    // A zero date is no date: a new entry shows today.
    for (QDateEdit *d : {m_start, m_end, m_startOn, m_endsByDate})
        d->setDate(now.date());
    if (start.isValid())
        m_start->setDate(start);
    if (end.isValid())
        m_end->setDate(end);
    m_reminder->setTime(QTime(std::min<int>(m_entry.hour, 23), std::min<int>(m_entry.minute, 59), 0));

    const bool repeats = m_entry.repeat >= 1 && m_entry.repeat <= 4;
    m_repeat->setChecked(repeats);
    enableRecurrence(repeats);
    if (repeats) {
        m_kinds[m_entry.repeat - 1]->setChecked(true);
        if (start.isValid())
            m_startOn->setDate(start);
        if (end.isValid())
            m_endsByDate->setDate(end);
        m_endsBy->setChecked(true);
    }
    if (hasNoEndDate(m_entry))
        m_noEndDate->setChecked(true);
}

void CalendarEditor::save()
{
    setSlotText(m_entry.title, localText(m_title->text()));
    setSlotText(m_entry.content, localText(m_remark->text()));
    m_entry.hour = uint8_t(m_reminder->time().hour());
    m_entry.minute = uint8_t(m_reminder->time().minute());
    if (m_repeat->isChecked()) {
        const int kind = m_kindGroup->checkedId();
        m_entry.repeat = uint8_t(kind >= 1 ? kind : 1);
        setDate(m_startOn->date(), m_entry.startYear, m_entry.startMonth, m_entry.startDay);
        if (m_noEndDate->isChecked())
            setDate(QDate(kNoEndYear, kNoEndMonth, kNoEndDay), m_entry.endYear, m_entry.endMonth,
                    m_entry.endDay);
        else
            setDate(m_endsByDate->date(), m_entry.endYear, m_entry.endMonth, m_entry.endDay);
    } else {
        m_entry.repeat = 0;
        setDate(m_start->date(), m_entry.startYear, m_entry.startMonth, m_entry.startDay);
        setDate(m_end->date(), m_entry.endYear, m_entry.endMonth, m_entry.endDay);
    }
}

} // namespace talvane::cardsync
