// The main window on real widgets, offscreen, against the handset emulator: its frame and texts,
// the folder tree and message list, the commands and their enabled states, sorting, dragging rows
// onto folders, Refresh, and the skinned confirmation dialog.

#include "msgdesk/core/msgtexts.h"
#include "msgdesk/tests/folderfile.h"
#include "msgdesk/tests/testbed.h"
#include "msgdesk/ui/cleftview.h"
#include "msgdesk/ui/cmainframe.h"
#include "msgdesk/ui/cmsgdeskview.h"
#include "msgdesk/ui/confirmdialog.h"
#include "msgdesk/ui/skinnedprompt.h"
#include "msgdesk/ui/skinui.h"
#include "msgdesk/ui/startupshowingwait.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/connectsplash.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

using namespace talvane;
using namespace talvane::msgdesk;
using namespace msgdesk_test;

namespace {

QByteArray pcFolder(const QByteArray &section, const QList<Message> &messages)
{
    QByteArray bytes = header(section);
    for (const Message &m : messages)
        bytes += lines(m);
    return bytes;
}

const QList<Message> kSent = {{"one", "+4930000001", "2004/12/15  13:45:31", ""},
                              {"two", "+4930000002", "2004/12/15  13:45:32", ""},
                              {"three", "+4930000003", "2004/12/15  13:45:33", ""},
                              {"four", "+4930000004", "2004/12/15  13:45:34", ""},
                              {"five", "+4930000005", "2004/12/15  13:45:35", ""}};
const QList<Message> kInbox = {
    {"banana", "+3", "t3", "7"}, {"Apple", "+1", "04121513453004", "8"}, {"cherry", "+2", "t2", "9"}};

// A click on a column's heading, as the mouse does it.
void clickHeading(const QTreeWidget *list, int c)
{
    QHeaderView *heading = list->header();
    const QPoint at(heading->sectionViewportPosition(c) + heading->sectionSize(c) / 2, heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
}

QStringList column(const QTreeWidget *list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

// Calls `seen` on every paint event of a widget.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget *widget, std::function<void()> seen) : m_seen(std::move(seen))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_seen();
        return false;
    }

private:
    std::function<void()> m_seen;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_bed = std::make_unique<TestBed>();
        QVERIFY(writeAll(m_bed->path("pcSent.dat"), pcFolder("PCSENT", kSent)));
        QVERIFY(writeAll(m_bed->path("pcInbox.dat"), pcFolder("PCINBOX", kInbox)));
        emulator::HandsetState s = emulator::HandsetState::empty();
        s.simMessages = {stored(1, "+4930123456", "Lunch at noon?"),
                         stored(1, "+8613800138000", QString::fromUtf8("你好，明天见！")),
                         stored(7, "+4930123456", "See you there.")};
        s.handsetMessages = {stored(3, "+15550100", "Your parcel\narrives tomorrow")};
        QVERIFY(m_bed->start(s));
        m_frame = std::make_unique<CMainFrame>(m_bed->link, m_bed->texts);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        m_frame->readFolders();
    }

    void cleanup()
    {
        m_frame.reset();
        m_bed.reset();
    }

    void frameAndTexts()
    {
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Msg Desk"));
        QCOMPARE(m_frame->minimumSize(), QSize(800, 580));
        m_frame->resize(640, 400);
        QCOMPARE(m_frame->size(), QSize(800, 580));
        QStringList tips;
        for (QAction *a : m_frame->toolBar()->actions()) {
            tips << a->toolTip();
            QVERIFY(!a->icon().pixmap(CMainFrame::kButtonImage).isNull());
        }
        QCOMPARE(tips, (QStringList{"New", "Save", "Delete", "DeleteAll", "Refresh"}));
        QCOMPARE(m_frame->toolBar()->iconSize(), QSize(40, 34));
        QCOMPARE(m_frame->splitter()->sizes().front(), 200);
        m_frame->splitter()->setSizes({40, 760});
        QCOMPARE(m_frame->splitter()->sizes().front(), 100);
        QVERIFY(!m_frame->findChildren<QLabel *>().isEmpty());
        QStringList status;
        for (const QLabel *label : m_frame->statusBar()->findChildren<QLabel *>())
            status << label->text();
        QVERIFY(status.contains(QStringLiteral("Ready")));

        CLeftView *tree = m_frame->tree();
        QCOMPARE(tree->mobileNode()->text(0), QStringLiteral("Mobile"));
        QCOMPARE(tree->pcNode()->text(0), QStringLiteral("PC"));
        QStringList labels;
        for (FolderId folder : kAllFolders)
            labels << tree->folderNode(folder)->text(0);
        QCOMPARE(labels, (QStringList{"Inbox(3)", "Outbox(1)", "Inbox(3)", "Sent(5)", "Draft(0)"}));
        QVERIFY(tree->mobileNode()->isExpanded() && tree->pcNode()->isExpanded());
        QCOMPARE(tree->iconSize(), QSize(55, 55));
        QVERIFY(!tree->folderNode(FolderId::PDraft)->icon(0).isNull());
        QCOMPARE(tree->currentFolder(), FolderId::MInbox);
        const QTreeWidgetItem *headings = m_frame->list()->headerItem();
        QCOMPARE((QStringList{headings->text(0), headings->text(1), headings->text(2)}),
                 (QStringList{"Content", "Sender", "Time"}));
    }

    void listsMessagesAsTheyRead()
    {
        CMsgDeskView *list = m_frame->list();
        QCOMPARE(column(list, 0), (QStringList{"Lunch at noon?", QString::fromUtf8("你好，明天见！"),
                                               "Your parcel arrives tomorrow"}));
        QCOMPARE(column(list, 1), (QStringList{"+4930123456", "+8613800138000", "+15550100"}));
        QCOMPARE(column(list, 2), (QStringList(3, "2004-12-15 13:45:30")));
        QCOMPARE(list->topLevelItem(0)->textAlignment(2) & Qt::AlignRight, Qt::AlignRight);
        // The handset's time stamp is kept as it came.
        QCOMPARE(m_frame->tree()->store().folder(FolderId::MInbox).front().time,
                 QByteArray("04121513453004"));
    }

    void columnsFollowTheFolderAfterTheFirstClick()
    {
        CLeftView *tree = m_frame->tree();
        CMsgDeskView *list = m_frame->list();
        const int timeWidth = list->columnWidth(2);
        QVERIFY(timeWidth > 0);
        // The first click chooses the Outbox but leaves the columns as they are.
        click(tree->folderNode(FolderId::MOutbox));
        QCOMPARE(tree->currentFolder(), FolderId::MOutbox);
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Sender"));
        QCOMPARE(list->columnWidth(2), timeWidth);
        click(tree->folderNode(FolderId::PSent));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Receiver"));
        QCOMPARE(list->columnWidth(1), 200);
        QCOMPARE(list->columnWidth(2), 100);
        // Now the Outbox hides its Time column, until the window is resized.
        click(tree->folderNode(FolderId::MOutbox));
        QCOMPARE(list->columnWidth(2), 0);
        click(tree->mobileNode()); // root nodes change nothing and show nothing
        QCOMPARE(list->columnWidth(2), 0);
        QCOMPARE(list->topLevelItemCount(), 0);
        m_frame->resize(1000, 700);
        QTRY_COMPARE(list->columnWidth(2), list->viewport()->width() / 4);
        QCOMPARE(list->columnWidth(0), list->viewport()->width() / 2);
        QVERIFY(!list->header()->isSectionHidden(2));
        // Keyboard selection shows folders too.
        tree->setFocus();
        tree->setCurrentItem(tree->folderNode(FolderId::PInbox));
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentFolder(), FolderId::PSent);
        QCOMPARE(list->topLevelItemCount(), 5);
    }

    void deleteAsksOnceForSeveralRows_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Ok") << true;
        QTest::newRow("Cancel") << false;
    }

    void deleteAsksOnceForSeveralRows()
    {
        QFETCH(bool, confirmed);
        showFolder(FolderId::PSent);
        CMsgDeskView *list = m_frame->list();
        for (int row : {0, 2, 4})
            list->topLevelItem(row)->setSelected(true);
        QVERIFY(m_frame->action(CMainFrame::CmdDelete)->isEnabled());
        m_bed->prompt.messageAnswers = {confirmed ? platform::PromptAnswer::Ok
                                                  : platform::PromptAnswer::Cancel};
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(m_bed->prompt.messages.size(), std::size_t(1));
        const platform::MessageRequest &asked = m_bed->prompt.messages.front();
        QCOMPARE(asked.text, QStringLiteral("Delete?"));
        QCOMPARE(asked.caption, QStringLiteral("Msg Desk"));
        QCOMPARE(asked.buttons, platform::PromptButtons::OkCancel);
        if (!confirmed) {
            QCOMPARE(list->topLevelItemCount(), 5);
            QCOMPARE(readAll(m_bed->path("pcSent.dat")), pcFolder("PCSENT", kSent));
            return;
        }
        QCOMPARE(column(list, 0), (QStringList{"two", "four"}));
        QCOMPARE(m_frame->tree()->folderNode(FolderId::PSent)->text(0), QStringLiteral("Sent(2)"));
        QList<Message> left{kSent[1], kSent[3]};
        for (Message &m : left)
            m.index = "0"; // an empty index reads as 0, and is written as read
        QCOMPARE(readAll(m_bed->path("pcSent.dat")), pcFolder("PCSENT", left));
    }

    void commandsFollowTheFolderAndSelection()
    {
        QAction *save = m_frame->action(CMainFrame::CmdSave);
        QAction *del = m_frame->action(CMainFrame::CmdDelete);
        QAction *delAll = m_frame->action(CMainFrame::CmdDeleteAll);
        CMsgDeskView *list = m_frame->list();
        QVERIFY(!save->isEnabled() && !del->isEnabled() && !delAll->isEnabled());
        list->selectAll();
        QVERIFY(save->isEnabled());
        QVERIFY(!del->isEnabled());
        QVERIFY(!delAll->isEnabled());
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
        QVERIFY(m_bed->prompt.messages.empty());
        QCOMPARE(list->topLevelItemCount(), 3);
        showFolder(FolderId::PDraft);
        QVERIFY(!delAll->isEnabled()); // an empty PC folder
        showFolder(FolderId::PInbox);
        QVERIFY(delAll->isEnabled() && !del->isEnabled());
        list->topLevelItem(1)->setSelected(true);
        QVERIFY(del->isEnabled() && save->isEnabled());
        QVERIFY(m_frame->action(CMainFrame::CmdNew)->isEnabled() &&
                m_frame->action(CMainFrame::CmdRefresh)->isEnabled());
    }

    void deleteAllEmptiesTheFile()
    {
        showFolder(FolderId::PInbox);
        m_frame->action(CMainFrame::CmdDeleteAll)->trigger();
        QCOMPARE(m_bed->prompt.messages.back().text, QStringLiteral("Delete All?"));
        QCOMPARE(m_frame->list()->topLevelItemCount(), 0);
        QCOMPARE(m_frame->tree()->folderNode(FolderId::PInbox)->text(0), QStringLiteral("Inbox(0)"));
        QCOMPARE(readAll(m_bed->path("pcInbox.dat")), QByteArray("[PCINBOX] \r\n"));
    }

    void sortingAPcFolderRewritesItsFile()
    {
        showFolder(FolderId::PInbox);
        CMsgDeskView *list = m_frame->list();
        clickHeading(list, 0);
        QCOMPARE(column(list, 0), (QStringList{"Apple", "banana", "cherry"}));
        QCOMPARE(readAll(m_bed->path("pcInbox.dat")),
                 pcFolder("PCINBOX", {{"Apple", "+1", "2004-12-15 13:45:30", "0"},
                                      {"banana", "+3", "t3", "1"},
                                      {"cherry", "+2", "t2", "2"}}));
        clickHeading(list, 1); // again ascending, by the other column
        QCOMPARE(column(list, 1), (QStringList{"+1", "+2", "+3"}));
    }

    void aSortedHandsetFolderKeepsRowsMatched()
    {
        CMsgDeskView *list = m_frame->list();
        clickHeading(list, 1); // by sender: +15550100, +4930123456, +8613800138000
        QCOMPARE(column(list, 0).front(), QStringLiteral("Your parcel arrives tomorrow"));
        // Exporting the first row writes that message, not the first of the folder's table.
        list->topLevelItem(0)->setSelected(true);
        const QString out = m_bed->path("export.txt");
        m_bed->prompt.fileAnswers = {out};
        QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_bed->prompt.files.size(), std::size_t(1));
        QCOMPARE(readAll(out).left(46), QByteArray("Content = Your parcel arrives tomorrow \r\nPhone"));
        // The reader opens on the row's message, too.
        whenModal([](QWidget *reader) {
            QCOMPARE(reader->windowTitle(), QStringLiteral("Open SMS"));
            QVERIFY(reader->findChild<QTextEdit *>()->toPlainText().startsWith("Your parcel\narrives"));
            reader->close();
        });
        doubleClick(list, 0);
        // The table keeps the phone's order.
        QCOMPARE(m_frame->tree()->store().folder(FolderId::MInbox).front().content,
                 QByteArray("Lunch at noon?"));
    }

    void saveExportsTheSelectedRows()
    {
        showFolder(FolderId::PInbox);
        CMsgDeskView *list = m_frame->list();
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(2)->setSelected(true);
        const QString out = m_bed->path("out.txt");
        QVERIFY(writeAll(out, "old line\r\n"));
        m_bed->prompt.fileAnswers = {out};
        m_frame->action(CMainFrame::CmdSave)->trigger();
        QCOMPARE(m_bed->prompt.files.front().caption, QStringLiteral("Save"));
        QCOMPARE(readAll(out), "old line\r\n" + lines(kInbox[2]) + lines(kInbox[0]));
        // A cancelled dialog writes nothing.
        m_frame->action(CMainFrame::CmdSave)->trigger();
        QCOMPARE(readAll(out), "old line\r\n" + lines(kInbox[2]) + lines(kInbox[0]));
    }

    void dropsMoveOrCopyOnlyOntoPcFolders()
    {
        CLeftView *tree = m_frame->tree();
        showFolder(FolderId::PInbox);
        m_frame->list()->topLevelItem(0)->setSelected(true);
        m_frame->list()->topLevelItem(2)->setSelected(true);
        for (QTreeWidgetItem *node :
             {tree->mobileNode(), tree->pcNode(), tree->folderNode(FolderId::MInbox),
              tree->folderNode(FolderId::MOutbox), tree->folderNode(FolderId::PInbox)})
            QCOMPARE(drop(node), 0);
        QCOMPARE(readAll(m_bed->path("pcInbox.dat")), pcFolder("PCINBOX", kInbox));
        QVERIFY(!QFile::exists(m_bed->path("pcDraft.dat")));
        QCOMPARE(tree->folderNode(FolderId::MInbox)->text(0), QStringLiteral("Inbox(3)"));

        QCOMPARE(drop(tree->folderNode(FolderId::PDraft)), 2);
        QCOMPARE(column(m_frame->list(), 0), QStringList{"Apple"});
        QCOMPARE(tree->folderNode(FolderId::PInbox)->text(0), QStringLiteral("Inbox(1)"));
        QCOMPARE(tree->folderNode(FolderId::PDraft)->text(0), QStringLiteral("Draft(2)"));
        QCOMPARE(readAll(m_bed->path("pcDraft.dat")), pcFolder("PCDRAFT", {kInbox[2], kInbox[0]}));

        // From the handset the rows are copied.
        showFolder(FolderId::MInbox);
        m_frame->list()->topLevelItem(1)->setSelected(true);
        QCOMPARE(drop(tree->folderNode(FolderId::PSent)), 1);
        QCOMPARE(m_frame->list()->topLevelItemCount(), 3);
        QCOMPARE(tree->folderNode(FolderId::PSent)->text(0), QStringLiteral("Sent(6)"));
        QVERIFY(readAll(m_bed->path("pcSent.dat"))
                    .endsWith(lines({QString::fromUtf8("你好，明天见！").toUtf8(), "+8613800138000",
                                     "04121513453004", "2"})));
        QVERIFY(m_highlightsFollow);
    }

    void takesOnlyItsOwnDrag()
    {
        // Rows dragged from another window of the program, or the data of a drag that ended
        // elsewhere, are not this list's selection: dropping them changes nothing.
        CLeftView *tree = m_frame->tree();
        showFolder(FolderId::PInbox);
        m_frame->list()->topLevelItem(0)->setSelected(true);
        std::unique_ptr<QMimeData> earlier(m_frame->list()->beginDrag());
        m_frame->list()->endDrag();
        CLeftView otherTree(m_bed->texts);
        CMsgDeskView otherList(m_bed->texts);
        otherTree.setListView(&otherList);
        otherList.setTree(&otherTree);
        QVERIFY(otherTree.store().appendRecord(FolderId::PSent, {"other", "t", "+1", 0}));
        otherTree.selectFolder(FolderId::PSent);
        otherList.topLevelItem(0)->setSelected(true);
        std::unique_ptr<QMimeData> otherWindow(otherList.beginDrag());
        QMimeData otherProgram;
        otherProgram.setData(QString::fromLatin1(CMsgDeskView::kRowsMimeType), "2 1 1");
        for (QMimeData *data : {earlier.get(), otherWindow.get(), &otherProgram})
            QVERIFY(!dropData(tree->folderNode(FolderId::PDraft), data));
        QCOMPARE(tree->store().count(FolderId::PDraft), 0);
        QCOMPARE(tree->store().count(FolderId::PInbox), 3);
        QCOMPARE(readAll(m_bed->path("pcInbox.dat")), pcFolder("PCINBOX", kInbox));
        QVERIFY(!QFile::exists(m_bed->path("pcDraft.dat")));
        QCOMPARE(tree->dropHighlight(), nullptr);
    }

    void ctrlODoesNothing()
    {
        const QByteArray before = readAll(m_bed->path("pcInbox.dat"));
        m_frame->list()->selectAll();
        QTest::keyClick(m_frame->list(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(m_bed->prompt.messages.empty() && m_bed->prompt.files.empty());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m_frame->list()->selectedItems().size(), 3);
        QCOMPARE(readAll(m_bed->path("pcInbox.dat")), before);
        // Ctrl+N opens the compose window.
        QString opened;
        whenModal([&opened](QWidget *compose) {
            opened = compose->windowTitle();
            compose->close();
        });
        QTest::keyClick(m_frame->list(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(opened, QStringLiteral("New SMS"));
    }

    void refreshReadsEverythingAgain()
    {
        m_bed->handset->updateState([](emulator::HandsetState &s) {
            s.simMessages.push_back(stored(1, "+4930999999", "Late news"));
            QVERIFY(s.normalise());
        });
        QVERIFY(writeAll(m_bed->path("pcInbox.dat"), pcFolder("PCINBOX", {kInbox[0]})));
        m_frame->action(CMainFrame::CmdRefresh)->trigger();
        CLeftView *tree = m_frame->tree();
        QCOMPARE(tree->folderNode(FolderId::MInbox)->text(0), QStringLiteral("Inbox(4)"));
        QCOMPARE(tree->folderNode(FolderId::PInbox)->text(0), QStringLiteral("Inbox(1)"));
        QCOMPARE(m_frame->list()->topLevelItemCount(), 4);

        // Without the handset: the message, an empty handset Inbox whose label keeps its count,
        // and the PC folders read from their files.
        m_bed->handset->stop();
        QVERIFY(writeAll(m_bed->path("pcInbox.dat"), pcFolder("PCINBOX", kInbox)));
        m_frame->action(CMainFrame::CmdRefresh)->trigger();
        QCOMPARE(m_bed->prompt.messages.size(), std::size_t(1));
        QCOMPARE(m_bed->prompt.messages.front().text,
                 QStringLiteral("Can not connect,Please Check Connection"));
        QCOMPARE(m_frame->list()->topLevelItemCount(), 0);
        QCOMPARE(tree->store().count(FolderId::MInbox), 0);
        QCOMPARE(tree->folderNode(FolderId::MInbox)->text(0), QStringLiteral("Inbox(4)"));
        QCOMPARE(tree->folderNode(FolderId::PInbox)->text(0), QStringLiteral("Inbox(3)"));
    }

    // While the handset is read the window is drawn and says so, with how far the reading has
    // come; afterwards the status bar says Ready, or that the handset could not be read whole.
    void readingShowsItsProgressAndItsEnd()
    {
        m_bed->handset->updateState([](emulator::HandsetState &s) {
            for (int i = 0; i < 300; ++i)
                s.handsetMessages.push_back(
                    stored(1, "+1555" + QString::number(i), QString(60, QLatin1Char('m'))));
            QVERIFY(s.normalise());
        });
        QStringList texts;
        QList<int> values;
        int paintsWhileReading = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!m_frame->isReading())
                return;
            if (texts.isEmpty() || texts.back() != m_frame->statusText()->text())
                texts << m_frame->statusText()->text();
            if (m_frame->readingBar()->isVisible())
                values << m_frame->readingBar()->value();
        });
        PaintCounter painted(m_frame->tree()->viewport(),
                             [&] { paintsWhileReading += m_frame->isReading(); });
        watch.start(0);
        m_frame->action(CMainFrame::CmdRefresh)->trigger();
        watch.stop();
        QCOMPARE(m_frame->tree()->folderNode(FolderId::MInbox)->text(0), QStringLiteral("Inbox(303)"));
        QCOMPARE(texts, QStringList{"Reading the messages of the handset..."});
        QVERIFY(std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; }));
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QVERIFY(paintsWhileReading > 0);
        QVERIFY(!m_frame->readingBar()->isVisible());
        QCOMPARE(m_frame->statusText()->text(), QStringLiteral("Ready"));

        // The line breaks off in the middle of the listing: not an empty handset, and not Ready.
        emulator::LineFaults cut;
        cut.cutAfter = m_bed->handset->bytesSent() + 3000;
        m_bed->handset->setFaults(cut);
        m_frame->action(CMainFrame::CmdRefresh)->trigger();
        QCOMPARE(
            m_frame->statusText()->text(),
            QStringLiteral("The messages of the handset could not be read completely. Check the connection "
                           "and choose Refresh."));
    }

    void startUpShowsItIsAtWork()
    {
        // While the first link is opened, before any other window, a splash is up under the wait
        // cursor. A message takes its place, and it is gone when start-up ends.
        class Watching : public QObject, public platform::RecordingPrompt
        {
        public:
            Watching() { qApp->installEventFilter(this); }
            ~Watching() override { qApp->removeEventFilter(this); }
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Show && qobject_cast<skinkit::ConnectSplash *>(watched))
                    shown << static_cast<QWidget *>(watched)->windowTitle() + (waiting() ? " (waiting)" : "");
                return false;
            }
            platform::PromptAnswer message(const platform::MessageRequest &request) override
            {
                asked << request.text + (splashUp() || waiting() ? " over the splash" : "");
                return RecordingPrompt::message(request);
            }
            static bool waiting() { return QApplication::overrideCursor() != nullptr; }
            static bool splashUp()
            {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::any_of(windows.begin(), windows.end(), [](const QWidget *w) {
                    return qobject_cast<const skinkit::ConnectSplash *>(w) && w->isVisible();
                });
            }
            QStringList shown, asked;
        };
        m_frame.reset();
        m_bed->link.close();
        HandsetLink link(m_bed->texts);
        {
            Watching watching;
            QCOMPARE(startUpShowingWait(link, m_bed->texts, {QStringLiteral(TALVANE_STAGE_DIR)}),
                     StartUpBranch::Ran);
            QCOMPARE(watching.shown, QStringList{"Msg Desk (waiting)"});
            QVERIFY(watching.asked.isEmpty());
            QVERIFY(!Watching::splashUp() && !Watching::waiting());
            link.close();
        }
        m_bed->handset->stop();
        Watching watching;
        QCOMPARE(startUpShowingWait(link, m_bed->texts, {QStringLiteral(TALVANE_STAGE_DIR)}),
                 StartUpBranch::NoConnection);
        QCOMPARE(watching.shown, QStringList{"Msg Desk (waiting)"});
        QCOMPARE(watching.asked, QStringList{"Can not connect,Please Check Connection"});
        QVERIFY(!Watching::splashUp() && !Watching::waiting());
    }

    // The shipped packs of lang/ serve by the locale: the window's title and a question.
    void theLocaleChoosesTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::newRow("zh_HK") << QByteArray("zh_HK.UTF-8") << QStringLiteral("簡訊管理")
                               << QStringLiteral("確定要全部刪除嗎？");
        QTest::newRow("zh_CN") << QByteArray("zh_CN.UTF-8") << QStringLiteral("短信管理")
                               << QStringLiteral("确定要全部删除吗？");
        QTest::newRow("fr_FR") << QByteArray("fr_FR.UTF-8") << QStringLiteral("Msg Desk")
                               << QStringLiteral("Delete All?");
    }
    void theLocaleChoosesTheLanguage()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, title);
        QFETCH(QString, question);
        m_frame.reset();
        m_bed.reset();
        const QByteArray lang = qgetenv("LANG");
        // The pack goes with the test bed's table.
        const auto restore = qScopeGuard([&] { qputenv("LANG", lang); });
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            qunsetenv(name);
        qputenv("LANG", locale);
        m_bed = std::make_unique<TestBed>();
        QVERIFY(QFile::link(QStringLiteral(TALVANE_STAGE_DIR "/lang"), m_bed->path("lang")));
        QVERIFY(writeAll(m_bed->path("pcInbox.dat"), pcFolder("PCINBOX", kInbox)));
        emulator::HandsetState s = emulator::HandsetState::empty();
        s.simMessages = {stored(1, "+4930123456", "Lunch at noon?")};
        QVERIFY(m_bed->start(s));
        m_frame = std::make_unique<CMainFrame>(m_bed->link, m_bed->texts);
        m_frame->show();
        m_frame->readFolders();
        QCOMPARE(m_frame->windowTitle(), title);
        SkinnedPrompt skinned(m_bed->texts);
        QString asked, caption;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<ConfirmDialog *>(w);
            QVERIFY(dialog);
            asked = dialog->question();
            caption = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        showFolder(FolderId::PInbox);
        m_frame->action(CMainFrame::CmdDeleteAll)->trigger();
        QCOMPARE(asked, question);
        QCOMPARE(caption, title);
    }

    void confirmationDialog()
    {
        SkinnedPrompt skinned(m_bed->texts);
        QString title, question;
        QStringList buttons;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<ConfirmDialog *>(w);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            question = dialog->question();
            for (QAbstractButton *b : {dialog->okButton(), dialog->cancelButton()}) {
                QVERIFY(qobject_cast<skinkit::CButtonEx *>(b)); // skinned from the skin's Button image
                buttons << b->text();
            }
            QCOMPARE(dialog->palette().color(QPalette::Window), QColor(212, 222, 234));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        showFolder(FolderId::PInbox);
        m_frame->action(CMainFrame::CmdDeleteAll)->trigger();
        QCOMPARE(title, QStringLiteral("Msg Desk"));
        QCOMPARE(question, QStringLiteral("Delete All?"));
        QCOMPARE(buttons, (QStringList{"Ok", "Cancel"}));
        QCOMPARE(m_frame->list()->topLevelItemCount(), 0);
        QVERIFY(m_bed->prompt.messages.empty()); // the skinned dialog asked, not the plain one

        whenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QVERIFY(!confirm(QStringLiteral("Delete?"), m_bed->texts));
        whenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        QVERIFY(confirm(QStringLiteral("Delete?"), m_bed->texts));
        // Enter on the focused Cancel answers Cancel, not Ok.
        whenModal([](QWidget *w) {
            auto *dialog = qobject_cast<ConfirmDialog *>(w);
            QVERIFY(dialog);
            dialog->cancelButton()->setFocus();
            QTest::keyClick(dialog->cancelButton(), Qt::Key_Return);
        });
        QVERIFY(!confirm(QStringLiteral("Delete All?"), m_bed->texts));
        // Other messages are the plain ones.
        platform::showMessage(QStringLiteral("x"), QStringLiteral("y"));
        QCOMPARE(m_bed->prompt.messages.size(), std::size_t(1));
    }

private:
    void click(QTreeWidgetItem *node)
    {
        CLeftView *tree = m_frame->tree();
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    void showFolder(FolderId folder) { m_frame->tree()->setCurrentItem(m_frame->tree()->folderNode(folder)); }

    // Drags the list's selected rows over the tree and lets them go on `node`, as the mouse does;
    // returns how many messages the node's folder gained.
    int drop(QTreeWidgetItem *node)
    {
        CLeftView *tree = m_frame->tree();
        std::unique_ptr<QMimeData> data(m_frame->list()->beginDrag());
        if (!data)
            return -1;
        const auto target = tree->folderOf(node);
        const int before = target ? tree->store().count(*target) : 0;
        m_highlightsFollow = dropData(node, data.get()) && m_highlightsFollow;
        return target ? tree->store().count(*target) - before : 0;
    }

    // Moves a drag carrying `data` over the tree and lets it go on `node`; false when the tree
    // would not take it (or its highlight did not follow).
    bool dropData(QTreeWidgetItem *node, QMimeData *data)
    {
        CLeftView *tree = m_frame->tree();
        const QPoint at = tree->visualItemRect(node).center();
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at, actions, data, Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &move);
        const bool taken = move.isAccepted() && tree->dropHighlight() == node;
        QDropEvent dropped(at, actions, data, Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &dropped);
        return taken && dropped.isAccepted() && tree->dropHighlight() == nullptr;
    }

    bool m_highlightsFollow = true;
    std::unique_ptr<TestBed> m_bed;
    std::unique_ptr<CMainFrame> m_frame;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
