#include "cardsync/ui/phoneside.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/transferjob.h"
#include "cardsync/ui/transferprogressdialog.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"

#include <utility>

namespace talvane::cardsync {

PhoneSide::PhoneSide(PhoneConnection &connection, const skinkit::TextTable &texts, const CardSkin &skin,
                     QWidget *window, WorkerStart startWorker)
    : m_texts(texts), m_skin(skin), m_window(window), m_startWorker(std::move(startWorker)),
      m_handset(
          connection, [this](TransferJob &job) { return run(job); }, [this] { reportNoConnection(); })
{
}

int PhoneSide::run(TransferJob &job)
{
    TransferProgressDialog dialog(job, m_texts, m_skin, m_window, m_startWorker);
    dialog.exec();
    return job.result;
}

void PhoneSide::reportNoConnection()
{
    platform::showMessage(m_texts.text(TxtCannotConnect), m_texts.text(TxtCaption),
                          platform::PromptButtons::YesNo);
}

} // namespace talvane::cardsync
