#pragma once

#include "cardsync/tests/testhandset.h"
#include "cardsync/ui/cardbutton.h"
#include "cardsync/ui/syncmaindialog.h"
#include "cardsync/ui/ticklist.h"
#include "skinkit/cstaticex.h"
#include "skinkit/texttable.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// The real main window, shown offscreen against the emulator and a PC store in the test's own
// folders, with what a test needs to drive it as a user does.
class TestWindow
{
public:
    explicit TestWindow(const talvane::emulator::HandsetState &state = TestHandset::sample(),
                        const QString &variant = QStringLiteral("whole"));
    ~TestWindow();

    TestHandset &handset() { return *m_handset; }
    talvane::cardsync::SyncMainDialog &window() { return *m_window; }

    // Puts a file into the PC store (contacts or calendar folder) before the window opens.
    void putContacts(const QString &file, const QByteArray &cards);
    void putCalendar(const QString &file, const QByteArray &calendar);
    QString contactsFolder() const;
    QString calendarFolder() const;
    // The pim.ini the store is read from.
    void writePimIni(const QByteArray &content);
    // Copies the staged skin (pinIIskin.ini and its pictures) into the program directory;
    // `edit` may change the skin file's text first.
    void installSkin(const std::function<QByteArray(QByteArray)> &edit = nullptr);

    // Creates the window and runs its start; true when it is up and has read both lists.
    bool open();
    talvane::cardsync::StartBranch start();

    talvane::cardsync::CardButton *button(int id) const;
    talvane::skinkit::CStaticEx *label(int id) const;
    talvane::cardsync::TickList *handsetList() const;
    talvane::cardsync::TickList *pcList() const;
    QString text(int id) const { return label(id)->text(); }

    void click(int buttonId);
    void clickRow(talvane::cardsync::TickList *list, int row);
    void chooseKind(int index);
    void chooseSim(bool sim);

    // Runs `act` on the next modal window of type T that opens (an editor, the About box), once
    // it is shown; the test then clicks what opens it. A window `act` leaves open is closed.
    template <typename T>
    static void whenOpened(std::function<void(T &)> act)
    {
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            act(*w);
            // A check that failed inside `act` left the window open: close it, or the test hangs.
            if (w->isVisible())
                w->reject();
        });
        poll->start();
    }

private:
    std::unique_ptr<TestHandset> m_handset;
    std::unique_ptr<talvane::skinkit::TextTable> m_texts;
    std::unique_ptr<talvane::cardsync::SyncMainDialog> m_window;
    talvane::emulator::HandsetState m_state;
};

// Helpers to build handset states of a given size.
talvane::emulator::HandsetState handsetWith(int contacts, int calendarEntries);
QByteArray pcCards(int count, const QByteArray &prefix = "PC contact ");
QByteArray pcEvents(int count);
