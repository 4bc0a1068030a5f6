#pragma once

#include "cardsync/core/phoneconnection.h"
#include "cardsync/core/pimstore.h"
#include "cardsync/core/startup.h"
#include "cardsync/core/syncsession.h"
#include "cardsync/ui/cardskin.h"
#include "cardsync/ui/phoneside.h"
#include "phonelink/phonelinkbinder.h"

#include <QDialog>
#include <QTimer>
#include <map>

class QComboBox;

namespace talvane::skinkit {
class CRadioEx;
class CStaticEx;
class TextTable;
} // namespace talvane::skinkit

namespace talvane::cardsync {

class CardButton;
class TickList;

// CardSync's one window (dialog 102), shown modally from start to end: the handset's entries on
// the left (handset memory or SIM card, or the calendar), the PC store's on the right, the ticks
// and counts between them, the copy, delete and editor commands, and the lists re-read after every
// command. Every control carries its id as its object name.
class SyncMainDialog : public QDialog
{
    Q_OBJECT

public:
    enum Id
    {
        IdFinish = 1,
        IdModelName = 1000,
        IdKind = 1003,
        IdMobile = 1004,
        IdSimCard = 1005,
        IdHandsetList = 1008,
        IdPcList = 1010,
        IdCopyToHandset = 1012,
        IdCopyToPc = 1013,
        IdNew = 1014,
        IdEdit = 1015,
        IdView = 1016,
        IdAccessDevice = 1017,
        IdCurrentData = 1019,
        IdMaximumData = 1020,
        IdPcTotal = 1097,
        IdPcTotalCaption = 1098,
        IdPcTickedCaption = 1103,
        IdHandsetTotalCaption = 1100,
        IdHandsetTotal = 1101,
        IdHandsetTickedCaption = 1104,
        IdHandsetTicked = 1105,
        IdPcTicked = 1106,
        IdModelNameCaption = 1107,
        IdKindCaption = 1108,
        IdAccessDeviceCaption = 1109,
        IdCurrentDataCaption = 1110,
        IdMaximumDataCaption = 1111,
        IdHandsetTotalClose = 1133,
        IdPcTotalClose = 1134,
        IdPcSelectAll = 20199,
        IdHandsetSelectAll = 20200,
        IdDelete = 20202,
    };

    explicit SyncMainDialog(skinkit::TextTable &texts, QWidget *parent = nullptr);
    ~SyncMainDialog() override;

    // The start of the window, in its order: binding, language pack, PC store, handset, then the
    // texts, the skin and the timer that reads both lists. Any branch but Ready ends the program.
    StartBranch initialise();

    // The delay of the first read after the window is shown.
    static constexpr int kFirstReadMs = 500;

    // Tests: the lists as read.
    const SyncTables &tables() const { return m_session.tables(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createControls();
    void applySkin();
    void setTexts();
    skinkit::CStaticEx *addLabel(int id, const QRect &at, Qt::Alignment alignment = Qt::AlignLeft);
    CardButton *addButton(int id, const QRect &at);

    void readHandsetList();
    void readPcList();
    void fillHandsetList();
    void fillPcList();
    void showHandsetTicked();
    void showPcTicked();
    void clearAllTicks();
    void showHandsetTicks();
    void showPcTicks();
    bool ask(unsigned textId);
    void tellCapacity();

    void kindChanged(int index);
    void mobileChosen();
    void simChosen();
    void handsetRowClicked(int row);
    void pcRowClicked(int row);
    void selectAllHandset();
    void selectAllPc(bool select);
    void copyToPc();
    void copyToHandset();
    void deleteTicked();
    void newEntry();
    void editEntry();
    void viewEntry();
    void about();

    skinkit::TextTable &m_texts;
    CardSkin m_skin;
    phonelink::PhoneLinkBinder m_binder;
    PhoneConnection m_connection;
    PhoneSide m_phone;
    PimStore m_store;
    SyncSession m_session;
    QTimer m_firstRead;

    std::map<int, skinkit::CStaticEx *> m_labels;
    std::map<int, CardButton *> m_buttons;
    QComboBox *m_kind = nullptr;
    skinkit::CRadioEx *m_mobile = nullptr;
    skinkit::CRadioEx *m_sim = nullptr;
    TickList *m_handsetList = nullptr;
    TickList *m_pcList = nullptr;
};

} // namespace talvane::cardsync
