// The compose window, the reader and the address book on real widgets, offscreen, against the
// handset emulator: the counter and the receiver box, sending to several recipients with the
// copies in the Sent and Draft files, cancelling, the reader's stepping and the address book.

#include "msgdesk/tests/folderfile.h"
#include "msgdesk/tests/testbed.h"
#include "msgdesk/ui/addressdialog.h"
#include "msgdesk/ui/cleftview.h"
#include "msgdesk/ui/cmsgdeskview.h"
#include "msgdesk/ui/newsmsdialog.h"
#include "msgdesk/ui/opensmsdialog.h"
#include "msgdesk/ui/receiveredit.h"
#include "msgdesk/ui/skinui.h"
#include "platform/clock.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace talvane;
using namespace talvane::msgdesk;
using namespace msgdesk_test;

Q_DECLARE_METATYPE(std::function<void(talvane::msgdesk::NewSmsDialog &)>)

namespace {

QDateTime fixedNow()
{
    return QDateTime(QDate(2004, 12, 15), QTime(13, 45, 30));
}

QStringList texts(const std::vector<platform::MessageRequest> &messages)
{
    QStringList list;
    for (const auto &m : messages)
        list << m.caption + ": " + m.text;
    return list;
}

QStringList rows(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

QByteArray draft(const QByteArray &content, const QByteArray &phone)
{
    return header("PCDRAFT") + lines({content, phone, "2004/12/15  13:45:30", ""});
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        platform::setLocalClock(fixedNow);
        m_bed = std::make_unique<TestBed>();
        emulator::HandsetState s = emulator::HandsetState::empty();
        s.simMessages = {stored(1, "+4930123456", "Hello")};
        s.simBook = {{0, "+4930123456", "Anna"}, {0, "+441632960123", "Ben"}};
        emulator::Contact li, anna;
        li.name = QString::fromUtf8("李伟李伟李伟李伟");
        li.mobile = "+8613800138000";
        anna.name = "Anna Berg";
        anna.mobile = "+4930123456";
        s.contacts = {li, anna};
        QVERIFY(m_bed->start(s));
        m_tree = std::make_unique<CLeftView>(m_bed->texts);
        m_list = std::make_unique<CMsgDeskView>(m_bed->texts);
        m_tree->setListView(m_list.get());
        m_list->setTree(m_tree.get());
        readAllFolders(m_bed->link, m_tree->store());
        m_tree->updateLabels();
        m_tree->selectFolder(FolderId::PDraft);
        m_compose = std::make_unique<NewSmsDialog>(m_bed->link, *m_tree, m_bed->texts);
        m_compose->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_compose.get()));
    }

    void cleanup()
    {
        m_compose.reset();
        m_tree.reset();
        m_list.reset();
        m_bed.reset();
        platform::setLocalClock(nullptr);
    }

    void composeLayout()
    {
        QCOMPARE(m_compose->windowTitle(), QStringLiteral("New SMS"));
        QCOMPARE(m_compose->size(), QSize(420, 298));
        QCOMPARE(m_compose->counterText(), QStringLiteral("0/160"));
        QCOMPARE((QStringList{m_compose->contactButton()->text(), m_compose->sendButton()->text(),
                              m_compose->cancelButton()->text()}),
                 (QStringList{"Contact", "Send", "Cancel"}));
        QCOMPARE(m_compose->contentBox()->geometry(), QRect(16, 80, 388, 160));
        QCOMPARE(m_compose->palette().color(QPalette::Window), kDialogBackground);
        // No two controls overlap.
        const QList<QWidget *> controls = m_compose->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *a : controls)
            for (QWidget *b : controls)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()), qPrintable(a->objectName()));
    }

    void counterFollowsTheText()
    {
        QPlainTextEdit *content = m_compose->contentBox();
        QTest::keyClicks(content, "abc");
        QCOMPARE(m_compose->counterText(), QStringLiteral("3/160"));
        QVERIFY(!m_compose->isUcs2());
        // Typed as a keyboard with that letter types it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xE9)));
        QApplication::sendEvent(content, &press);
        QCOMPARE(m_compose->counterText(), QStringLiteral("4/70"));
        QVERIFY(m_compose->isUcs2());
        // Pasting 80 characters with one non-ASCII leaves the first 70.
        content->clear();
        const QString pasted = QString(60, 'a') + QChar(0x4E2D) + QString(19, 'b');
        QApplication::clipboard()->setText(pasted);
        content->paste();
        QCOMPARE(content->toPlainText(), pasted.left(70));
        QCOMPARE(m_compose->counterText(), QStringLiteral("70/70"));
        // Plain text stops at 160.
        content->clear();
        QApplication::clipboard()->setText(QString(200, 'x'));
        content->paste();
        QCOMPARE(content->toPlainText(), QString(160, 'x'));
        QCOMPARE(m_compose->counterText(), QStringLiteral("160/160"));
    }

    void receiverBoxTakesNumbersOnly()
    {
        ReceiverEdit *box = m_compose->receiverBox();
        QTest::keyClicks(box, "12ab;+-.x 9");
        QCOMPARE(box->text(), QStringLiteral("12;+-.9"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("12;+-."));
        // The paste shortcut does nothing; the context menu's Paste does, unfiltered.
        QApplication::clipboard()->setText(QStringLiteral("Anna"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("12;+-."));
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("12;+-.Anna"));
        box->clear();
        QTest::keyClicks(box, QString(130, '5'));
        QCOMPARE(box->text(), QString(125, '5'));
    }

    void sendsToEveryReceiverWithADigit()
    {
        m_tree->setCurrentItem(m_tree->folderNode(FolderId::PSent));
        QTest::keyClicks(m_compose->receiverBox(), "+4930123456;;+441632960123");
        QTest::keyClicks(m_compose->contentBox(), "See you");
        QTest::mouseClick(m_compose->sendButton(), Qt::LeftButton);
        QCOMPARE(texts(m_bed->prompt.messages), QStringList{"MsgDesk: 2/3 message(s)  sent."});
        QVERIFY(!m_compose->isVisible());
        QCOMPARE(m_compose->result(), int(QDialog::Accepted));
        const auto sent = m_bed->handset->state().sentLog;
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(sent[0].text, QStringLiteral("See you"));
        QCOMPARE(readAll(m_bed->path("pcSent.dat")),
                 header("PCSENT") + lines({"See you", "+4930123456", "2004/12/15  13:45:30", ""}) +
                     lines({"See you", "+441632960123", "2004/12/15  13:45:30", ""}));
        QCOMPARE(m_tree->folderNode(FolderId::PSent)->text(0), QStringLiteral("Sent(2)"));
        QCOMPARE(m_list->topLevelItemCount(), 2); // the Sent folder is shown again
    }

    void aMessageInChineseGoesWhole()
    {
        const QString text = QString::fromUtf8("你好，明天见！") + QString(63, QChar(0x4E2D));
        QTest::keyClicks(m_compose->receiverBox(), "+8613800138000;");
        m_compose->contentBox()->setPlainText(text);
        QCOMPARE(m_compose->counterText(), QStringLiteral("70/70"));
        QTest::mouseClick(m_compose->sendButton(), Qt::LeftButton);
        QCOMPARE(texts(m_bed->prompt.messages), QStringList{"MsgDesk: 1/1 message(s)  sent."});
        const auto sent = m_bed->handset->state().sentLog;
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent[0].text, text);
        QCOMPARE(sent[0].coding, QStringLiteral("ucs2"));
    }

    void aRefusedSendLandsInDraft()
    {
        emulator::LineFaults refuse;
        refuse.refuseSend = true;
        m_bed->handset->setFaults(refuse);
        QTest::keyClicks(m_compose->receiverBox(), "+4930123456");
        m_compose->contentBox()->setPlainText("two\nlines");
        QTest::mouseClick(m_compose->sendButton(), Qt::LeftButton);
        QCOMPARE(texts(m_bed->prompt.messages), QStringList{"MsgDesk: 0/1 message(s)  sent."});
        QCOMPARE(readAll(m_bed->path("pcDraft.dat")), draft("two lines", "+4930123456"));
        QCOMPARE(m_tree->folderNode(FolderId::PDraft)->text(0), QStringLiteral("Draft(1)"));
        QCOMPARE(m_list->topLevelItemCount(), 1);
        QVERIFY(!QFile::exists(m_bed->path("pcSent.dat")));
    }

    void noReceiverToTryKeepsTheMessage()
    {
        QTest::keyClicks(m_compose->receiverBox(), "+;-");
        m_compose->contentBox()->setPlainText("Call me");
        QTest::mouseClick(m_compose->sendButton(), Qt::LeftButton);
        QCOMPARE(texts(m_bed->prompt.messages), QStringList{"MsgDesk: 0/2 message(s)  sent."});
        QVERIFY(m_bed->handset->state().sentLog.empty());
        QCOMPARE(readAll(m_bed->path("pcDraft.dat")), draft("Call me", "+;-"));
        QCOMPARE(m_tree->folderNode(FolderId::PDraft)->text(0), QStringLiteral("Draft(1)"));
    }

    void sendWantsTextAndReceivers_data()
    {
        QTest::addColumn<QString>("receivers");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("said");
        QTest::newRow("no text") << "+4930123456"
                                 << ""
                                 << "MsgDesk: Empty Message,Please type.";
        QTest::newRow("no receiver") << ""
                                     << "Hi"
                                     << "MsgDesk: No Phone Number Entered.";
    }

    void sendWantsTextAndReceivers()
    {
        QFETCH(QString, receivers);
        QFETCH(QString, content);
        QFETCH(QString, said);
        QTest::keyClicks(m_compose->receiverBox(), receivers);
        m_compose->contentBox()->setPlainText(content);
        QTest::mouseClick(m_compose->sendButton(), Qt::LeftButton);
        QCOMPARE(texts(m_bed->prompt.messages), QStringList{said});
        QVERIFY(m_compose->isVisible());
        QVERIFY(m_bed->handset->state().sentLog.empty());
    }

    void sendWithoutTheHandset_data()
    {
        QTest::addColumn<bool>("contact"); // the Contact button, else Send
        QTest::newRow("Send") << false;
        QTest::newRow("Contact") << true;
    }

    void sendWithoutTheHandset()
    {
        QFETCH(bool, contact);
        m_tree->setCurrentItem(m_tree->folderNode(FolderId::MInbox));
        QCOMPARE(m_list->topLevelItemCount(), 1);
        m_bed->handset->stop();
        QTest::keyClicks(m_compose->receiverBox(), "+4930123456");
        m_compose->contentBox()->setPlainText("Hi");
        // Should a window open after all, it is closed and counted.
        QTimer guard;
        bool opened = false;
        connect(&guard, &QTimer::timeout, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        guard.start(0);
        QTest::mouseClick(contact ? m_compose->contactButton() : m_compose->sendButton(), Qt::LeftButton);
        QCOMPARE(texts(m_bed->prompt.messages),
                 QStringList{"Msg Desk: Can not connect,Please Check Connection"});
        QVERIFY(!opened);
        QVERIFY(m_compose->isVisible());
        QCOMPARE(m_list->topLevelItemCount(), 0);
        QCOMPARE(m_tree->store().count(FolderId::MInbox), 0);
        QCOMPARE(m_tree->folderNode(FolderId::MInbox)->text(0), QStringLiteral("Inbox(1)"));
        QVERIFY(!QFile::exists(m_bed->path("pcDraft.dat")));
    }

    // A message that was not sent and cannot be written to Draft (here a folder holds the file's
    // place) is not lost with the window: it says so and stays open with the text.
    void aMessageThatCannotBeKeptStaysInTheWindow_data()
    {
        QTest::addColumn<bool>("send"); // Send to a handset that refuses, else Cancel and keep
        QTest::addColumn<QStringList>("said");
        QTest::newRow("a refused send") << true
                                        << QStringList{"MsgDesk: 0/1 message(s)  sent.",
                                                       "MsgDesk: 1 message(s) could not be written to the PC "
                                                       "folders (is the disk full?)."};
        QTest::newRow("Cancel, Ok") << false
                                    << QStringList{
                                           "Msg Desk: Do you want to save the message?",
                                           "MsgDesk: The message could not be written to Draft (is the "
                                           "disk full?)."};
    }

    void aMessageThatCannotBeKeptStaysInTheWindow()
    {
        QFETCH(bool, send);
        QFETCH(QStringList, said);
        QVERIFY(QDir().mkdir(m_bed->path("pcDraft.dat")));
        emulator::LineFaults refuse;
        refuse.refuseSend = true;
        m_bed->handset->setFaults(refuse);
        QTest::keyClicks(m_compose->receiverBox(), "+4930123456");
        m_compose->contentBox()->setPlainText("Back at six");
        QTest::mouseClick(send ? m_compose->sendButton() : m_compose->cancelButton(), Qt::LeftButton);
        QCOMPARE(texts(m_bed->prompt.messages), said);
        QVERIFY(m_compose->isVisible());
        QCOMPARE(m_compose->contentBox()->toPlainText(), QStringLiteral("Back at six"));
        QVERIFY(QFileInfo(m_bed->path("pcDraft.dat")).isDir());
    }

    void closingOffersTheDraft_data()
    {
        using Close = std::function<void(NewSmsDialog &)>;
        QTest::addColumn<Close>("close");
        QTest::addColumn<bool>("keep");
        const Close cancel = [](NewSmsDialog &d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); };
        QTest::newRow("Cancel, Ok") << cancel << true;
        QTest::newRow("Cancel, Cancel") << cancel << false;
        QTest::newRow("Esc") << Close([](NewSmsDialog &d) {
            QTest::keyClick(d.contentBox(), Qt::Key_Escape);
        }) << true;
        QTest::newRow("close box") << Close([](NewSmsDialog &d) { d.close(); }) << true;
        QTest::newRow("Enter in the text")
            << Close([](NewSmsDialog &d) { QTest::keyClick(d.contentBox(), Qt::Key_Return); }) << true;
        QTest::newRow("Enter in the receivers") << Close([](NewSmsDialog &d) {
            QTest::keyClick(d.receiverBox(), Qt::Key_Enter, Qt::KeypadModifier);
        }) << true;
    }

    void closingOffersTheDraft()
    {
        QFETCH(std::function<void(NewSmsDialog &)>, close);
        QFETCH(bool, keep);
        QTest::keyClicks(m_compose->receiverBox(), "+4930123456;+441632960123;");
        QTest::keyClicks(m_compose->contentBox(), "Back at six");
        m_bed->prompt.messageAnswers = {keep ? platform::PromptAnswer::Ok : platform::PromptAnswer::Cancel};
        close(*m_compose);
        QCOMPARE(texts(m_bed->prompt.messages), QStringList{"Msg Desk: Do you want to save the message?"});
        QCOMPARE(m_bed->prompt.messages.front().buttons, platform::PromptButtons::OkCancel);
        QVERIFY(!m_compose->isVisible());
        QVERIFY(m_bed->handset->state().sentLog.empty());
        if (keep) {
            QCOMPARE(readAll(m_bed->path("pcDraft.dat")), draft("Back at six", "+4930123456;+441632960123;"));
            QCOMPARE(m_tree->folderNode(FolderId::PDraft)->text(0), QStringLiteral("Draft(1)"));
            QCOMPARE(rows(m_list.get(), 0), QStringList{"Back at six"});
        } else {
            QVERIFY(!QFile::exists(m_bed->path("pcDraft.dat")));
        }
    }

    void enterPressesTheFocusedButton()
    {
        // Tabbed to Send, Enter sends; in the reader, Enter on >> steps on instead of closing.
        QTest::keyClicks(m_compose->receiverBox(), "+4930123456");
        QTest::keyClicks(m_compose->contentBox(), "On my way");
        m_compose->sendButton()->setFocus();
        QTest::keyClick(m_compose->sendButton(), Qt::Key_Return);
        QCOMPARE(texts(m_bed->prompt.messages), QStringList{"MsgDesk: 1/1 message(s)  sent."});
        QCOMPARE(m_bed->handset->state().sentLog.size(), std::size_t(1));
        QVERIFY(!m_compose->isVisible());

        const std::vector<MessageRecord> folder = {{"one", "t", "+1", 0}, {"two", "t", "+2", 1}};
        OpenSmsDialog reader(folder, 0, m_bed->texts);
        reader.show();
        reader.nextButton()->setFocus();
        QTest::keyClick(reader.nextButton(), Qt::Key_Return);
        QCOMPARE(reader.position(), 1);
        QVERIFY(reader.isVisible());
        // The disabled >> takes Enter and does nothing.
        QTest::keyClick(reader.nextButton(), Qt::Key_Return);
        QCOMPARE(reader.position(), 1);
        QVERIFY(reader.isVisible());
    }

    void ctrlEnterBreaksTheLine()
    {
        QTest::keyClicks(m_compose->contentBox(), "one");
        QTest::keyClick(m_compose->contentBox(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(m_compose->contentBox(), "two");
        QCOMPARE(m_compose->contentBox()->toPlainText(), QStringLiteral("one\ntwo"));
        QVERIFY(m_compose->isVisible());
    }

    void closingAnEmptyMessageAsksNothing()
    {
        QTest::keyClicks(m_compose->receiverBox(), "+4930123456");
        QTest::mouseClick(m_compose->cancelButton(), Qt::LeftButton);
        QVERIFY(m_bed->prompt.messages.empty());
        QVERIFY(!m_compose->isVisible());
        QVERIFY(!QFile::exists(m_bed->path("pcDraft.dat")));
    }

    void contactFillsTheReceivers()
    {
        QTest::keyClicks(m_compose->receiverBox(), "+15550100;");
        QStringList entries, chosen;
        whenModal([&](QWidget *w) {
            auto *book = qobject_cast<AddressDialog *>(w);
            QVERIFY(book);
            QCOMPARE(book->windowTitle(), QStringLiteral("Contacts"));
            entries = rows(book->entryList(), 1);
            chosen = rows(book->chosenList(), 0);
            book->entryList()->topLevelItem(1)->setSelected(true);
            book->entryList()->topLevelItem(2)->setSelected(true);
            QTest::mouseClick(book->addButton(), Qt::LeftButton);
            QTest::mouseClick(book->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(m_compose->contactButton(), Qt::LeftButton);
        QCOMPARE(entries, (QStringList{"+4930123456", "+441632960123", "+8613800138000", "+4930123456"}));
        QCOMPARE(chosen, QStringList{"+15550100"});
        // Added from the highest row down.
        QCOMPARE(m_compose->receiverBox()->text(), QStringLiteral("+15550100;+8613800138000;+441632960123;"));
    }

    void addressBook()
    {
        AddressDialog book(m_bed->link, "+4930123456;+441632960123;", m_bed->texts);
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        QCOMPARE(rows(book.entryList(), 0),
                 (QStringList{"Anna", "Ben", QString::fromUtf8("李伟李伟李伟"), "Anna Berg"}));
        QCOMPARE(book.entryList()->columnWidth(0), 100);
        QCOMPARE(book.entryList()->columnWidth(1), 200);
        for (int row = 0; row < 4; ++row)
            QVERIFY(!book.entryList()->topLevelItem(row)->icon(0).isNull());
        QCOMPARE(rows(book.chosenList(), 0), (QStringList{"+4930123456", "+441632960123"}));
        // Anna's number from the SIM, from the handset, and once more: still one row.
        book.entryList()->topLevelItem(0)->setSelected(true);
        book.entryList()->topLevelItem(3)->setSelected(true);
        QTest::mouseClick(book.addButton(), Qt::LeftButton);
        doubleClick(book.entryList(), 0);
        QCOMPARE(rows(book.chosenList(), 0), (QStringList{"+4930123456", "+441632960123"}));
        // Ctrl+A and Delete empty the chosen list; a double click adds one.
        book.chosenList()->setFocus();
        QTest::keyClick(book.chosenList(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(book.chosenList()->selectedItems().size(), 2);
        QTest::mouseClick(book.deleteButton(), Qt::LeftButton);
        QCOMPARE(book.chosenList()->topLevelItemCount(), 0);
        doubleClick(book.entryList(), 2);
        QTest::mouseClick(book.okButton(), Qt::LeftButton);
        QCOMPARE(book.receivers(), QByteArray("+8613800138000;"));
        QCOMPARE(book.entryList()->topLevelItemCount(), 0);
    }

    void addressBookWithoutSimBook()
    {
        m_bed->handset->updateState([](emulator::HandsetState &s) { s.simBookCapacity = 0; });
        QVERIFY(m_bed->link.reconnect());
        AddressDialog book(m_bed->link, "+4930123456;;+15550100", m_bed->texts);
        QCOMPARE(book.entryList()->topLevelItemCount(), 0);
        QCOMPARE(rows(book.chosenList(), 0), (QStringList{"+4930123456", "", "+15550100"}));
        book.onOk();
        QCOMPARE(book.receivers(), QByteArray("+4930123456;;+15550100;"));
        // Cancel hands nothing back.
        AddressDialog other(m_bed->link, "+1;", m_bed->texts);
        other.reject();
        QCOMPARE(other.result(), int(QDialog::Rejected));
        QVERIFY(other.receivers().isEmpty());
    }

    void readerSteps_data()
    {
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("steps"); // p previous, n next, c<i> choose entry i
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QString>("buttons"); // after the last step: previous, next enabled
        QTest::newRow("only message") << 1 << 0 << "" << QList<int>{0} << "--";
        QTest::newRow("first of three") << 3 << 0 << "" << QList<int>{0} << "-n";
        QTest::newRow("next twice") << 3 << 0 << "nn" << QList<int>{0, 1, 2} << "p-";
        QTest::newRow("next past the end") << 3 << 1 << "nnn" << QList<int>{1, 2, 2, 2} << "p-";
        QTest::newRow("back to the start") << 3 << 2 << "pp" << QList<int>{2, 1, 0} << "-n";
        QTest::newRow("choose the last") << 3 << 0 << "c2" << QList<int>{0, 2} << "p-";
        QTest::newRow("choose the middle") << 3 << 2 << "c1" << QList<int>{2, 1} << "pn";
    }

    void readerSteps()
    {
        QFETCH(int, messages);
        QFETCH(int, start);
        QFETCH(QString, steps);
        QFETCH(QList<int>, positions);
        QFETCH(QString, buttons);
        std::vector<MessageRecord> folder;
        for (int i = 0; i < messages; ++i)
            folder.push_back(
                {"text " + QByteArray::number(i), "04121513453004", "+4930" + QByteArray::number(i), i});
        OpenSmsDialog reader(folder, start, m_bed->texts);
        reader.show();
        QCOMPARE(reader.windowTitle(), QStringLiteral("Open SMS"));
        QCOMPARE(reader.phoneChooser()->count(), messages);
        QList<int> seen{reader.position()};
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps[i] == 'p')
                QTest::mouseClick(reader.previousButton(), Qt::LeftButton);
            else if (steps[i] == 'n')
                QTest::mouseClick(reader.nextButton(), Qt::LeftButton);
            else
                reader.phoneChooser()->activated(steps[++i].digitValue());
            seen << reader.position();
            QCOMPARE(reader.contentBox()->toPlainText(), QStringLiteral("text %1").arg(reader.position()));
            QCOMPARE(reader.phoneChooser()->currentIndex(), reader.position());
        }
        QCOMPARE(seen, positions);
        const QString state = QString(isButtonEnabled(reader.previousButton()) ? "p" : "-") +
                              (isButtonEnabled(reader.nextButton()) ? "n" : "-");
        QCOMPARE(state, buttons);
        QCOMPARE(reader.timeBox()->text(), QStringLiteral("2004-12-15 13:45:30"));
        QVERIFY(!reader.contentBox()->isEnabled() && reader.contentBox()->isReadOnly());
    }

    void readerShowsTheMessageAsStored()
    {
        const std::vector<MessageRecord> folder = {
            {"Line one\r\nline two", "2004/12/15  13:45:30", "+4930123456", 0},
            {QString::fromUtf8("你好，明天见！").toUtf8(), "0412151345300", "+8613800138000", 1}};
        OpenSmsDialog reader(folder, 1, m_bed->texts);
        QCOMPARE(reader.contentBox()->toPlainText(), QString::fromUtf8("你好，明天见！"));
        QCOMPARE(reader.timeBox()->text(), QStringLiteral("0412151345300"));
        QCOMPARE(reader.phoneChooser()->itemText(0), QStringLiteral("+4930123456"));
        reader.onPrevious();
        QCOMPARE(reader.timeBox()->text(), QStringLiteral("2004/12/15  13:45:30"));
        QCOMPARE(reader.contentBox()->toPlainText(), QStringLiteral("Line one\nline two"));
    }

private:
    std::unique_ptr<TestBed> m_bed;
    std::unique_ptr<CLeftView> m_tree;
    std::unique_ptr<CMsgDeskView> m_list;
    std::unique_ptr<NewSmsDialog> m_compose;
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
