#pragma once

#include "cardsync/core/handsetside.h"
#include "cardsync/ui/transferprogressdialog.h"

class QWidget;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::cardsync {

class CardSkin;
class PhoneConnection;
struct TransferJob;

// The handset's reads and batch writes as the main window uses them: the core's HandsetSide, each
// job run behind a modal progress window and a failed read reported with "Can't Connect to Mobile".
class PhoneSide
{
public:
    PhoneSide(PhoneConnection &connection, const skinkit::TextTable &texts, const CardSkin &skin,
              QWidget *window, WorkerStart startWorker = startWorkerThread);

    // The reads and writes, through the progress window.
    HandsetSide &handset() { return m_handset; }

private:
    int run(TransferJob &job);
    void reportNoConnection();

    const skinkit::TextTable &m_texts;
    const CardSkin &m_skin;
    QWidget *m_window;
    WorkerStart m_startWorker;
    HandsetSide m_handset;
};

} // namespace talvane::cardsync
