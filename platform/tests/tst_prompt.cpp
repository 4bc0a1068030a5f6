#include "platform/prompt.h"

#include <QtTest>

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

QTEST_APPLESS_MAIN(TestPrompt)
#include "tst_prompt.moc"
