#include "platform/prompt.h"
#include "platform/widgetservices.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace talvane::platform;

class TestPrompt : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordsAndAnswers()
    {
        RecordingPrompt recorder;
        recorder.messageAnswers = {PromptAnswer::Cancel};
        QCOMPARE(showMessage(QStringLiteral("Sure?"), QStringLiteral("Hub"), PromptButtons::OkCancel,
                             PromptIcon::Information),
                 PromptAnswer::Cancel);
        QCOMPARE(showMessage(QStringLiteral("Again?"), QStringLiteral("Hub"), PromptButtons::YesNo),
                 PromptAnswer::Yes);
        QCOMPARE(recorder.messages.size(), size_t(2));
        QCOMPARE(recorder.messages[0].text, QStringLiteral("Sure?"));
        QCOMPARE(recorder.messages[0].icon, PromptIcon::Information);
        QCOMPARE(prompt().file({FileDialogKind::Open, {}, {}, {}, {}, {}}), std::optional<QString>());
    }

    // The folder browser that allows a new folder keeps OK enabled for a path that does not
    // exist and gives it back as typed; the plain one keeps refusing it.
    void folderBrowserTakesANewFolder_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("new folder allowed") << true;
        QTest::newRow("existing folders only") << false;
    }
    void folderBrowserTakesANewFolder()
    {
        QFETCH(bool, allowed);
        QTemporaryDir dir;
        FileRequest request;
        request.kind = FileDialogKind::Folder;
        request.caption = QStringLiteral("Select the folder");
        request.directory = dir.path();
        request.newFolderAllowed = allowed;
        std::unique_ptr<QFileDialog> dialog(makeFolderDialog(request, nullptr));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->open();
        const auto okOf = [](const QFileDialog &d) -> QAbstractButton * {
            const auto *box = d.findChild<QDialogButtonBox *>();
            for (QAbstractButton *button : box ? box->buttons() : QList<QAbstractButton *>())
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    return button;
            return nullptr;
        };
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QAbstractButton *ok = okOf(*dialog);
        QVERIFY(name && ok);
        QTest::keyClicks(name, QStringLiteral("new/deeper/level"));
        QCoreApplication::processEvents();
        QCOMPARE(ok->isEnabled(), allowed);
        if (!allowed)
            return;
        ok->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList{dir.filePath(QStringLiteral("new/deeper/level"))});
        // An existing folder is still taken as before.
        std::unique_ptr<QFileDialog> again(makeFolderDialog(request, nullptr));
        again->open();
        QCoreApplication::processEvents();
        QVERIFY(ok = okOf(*again));
        QVERIFY(ok->isEnabled());
        ok->click();
        QCOMPARE(again->result(), int(QDialog::Accepted));
        QCOMPARE(QDir(again->selectedFiles().value(0)), QDir(dir.path()));
    }

    void withoutDialogsTheCautiousAnswer_data()
    {
        QTest::addColumn<PromptButtons>("buttons");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::newRow("ok") << PromptButtons::Ok << PromptAnswer::Ok;
        QTest::newRow("ok-cancel") << PromptButtons::OkCancel << PromptAnswer::Cancel;
        QTest::newRow("yes-no") << PromptButtons::YesNo << PromptAnswer::No;
    }

    void withoutDialogsTheCautiousAnswer()
    {
        // A process that installed no dialogs (a tool without a window) is never told yes.
        QFETCH(PromptButtons, buttons);
        QFETCH(PromptAnswer, answer);
        QCOMPARE(showMessage(QStringLiteral("Overwrite?"), QStringLiteral("Hub"), buttons), answer);
        QCOMPARE(prompt().file({FileDialogKind::Save, {}, {}, QStringLiteral("a.txt"), {}, {}}),
                 std::optional<QString>());
    }

    void nestedRecordersRestoreThePrevious()
    {
        RecordingPrompt outer;
        {
            RecordingPrompt inner;
            showMessage(QStringLiteral("inner"), QString());
            QCOMPARE(inner.messages.size(), size_t(1));
        }
        showMessage(QStringLiteral("outer"), QString());
        QCOMPARE(outer.messages.size(), size_t(1));
        QCOMPARE(outer.messages[0].text, QStringLiteral("outer"));
    }

    void windowsFilters_data()
    {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one") << "Java Files (*.jad)|*.jad||"
                             << "Java Files (*.jad)";
        QTest::newRow("two") << "Backup (*.mpd)|*.mpd|All (*.*)|*.*||"
                             << "Backup (*.mpd);;All (*.*)";
        QTest::newRow("already qt") << "Text (*.txt)"
                                    << "Text (*.txt)";
    }
    void windowsFilters()
    {
        QFETCH(QString, windows);
        QFETCH(QString, qt);
        QCOMPARE(qtFilterFromWindows(windows), qt);
    }
};

QTEST_MAIN(TestPrompt)
#include "tst_prompt.moc"
