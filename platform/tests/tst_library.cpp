#include "platform/dynamiclibrary.h"
#include "platform/paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvane::platform;

// Two builds of the same library: one in a folder of its own, one copied into a fake program
// directory under another letter case, to show which one is taken.
class TestLibrary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namesMapToSharedObjects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("dll") << "PhoneLink2.dll"
                             << "PhoneLink2.so";
        QTest::newRow("DLL") << "vhoSMS.DLL"
                             << "vhoSMS.so";
        QTest::newRow("bare") << "MailBridge"
                              << "MailBridge.so";
        QTest::newRow("so") << "Name.so"
                            << "Name.so";
    }
    void namesMapToSharedObjects()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(sharedObjectName(name), file);
    }

    void programDirectoryFirst()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(TESTLIB_TWO), dir.filePath(QStringLiteral("answerlib.so"))));
        setProgramDir(dir.path());
        auto r = DynamicLibrary::load(QStringLiteral("AnswerLib.dll"));
        setProgramDir(QString());
        QVERIFY2(r, qPrintable(r.error()));
        QCOMPARE(r->path(), dir.filePath(QStringLiteral("answerlib.so")));
        auto fn = r->function<int (*)()>("talvaneTestAnswer");
        QVERIFY(fn);
        QCOMPARE(fn(), 2);
        QVERIFY(!r->symbol("noSuchSymbol"));
    }

    void fallsBackToTheLibrarySearch()
    {
        QTemporaryDir empty;
        // The normal search finds nothing by this name: not loaded, with a reason.
        auto missing = DynamicLibrary::load(QStringLiteral("NoSuchLibraryAnywhere"), empty.path());
        QVERIFY(!missing);
        QVERIFY(missing.error().contains(QLatin1String("NoSuchLibraryAnywhere")));
        // A library the system search knows is found there.
        auto qt = DynamicLibrary::load(QStringLiteral("libQt6Core"), empty.path());
        QVERIFY2(qt, qPrintable(qt.error()));
        QVERIFY(qt->path().isEmpty());
        QVERIFY(qt->symbol("qVersion"));
    }

    void unloadsOnce()
    {
        auto r = DynamicLibrary::loadFile(QStringLiteral(TESTLIB_ONE));
        QVERIFY2(r, qPrintable(r.error()));
        DynamicLibrary moved = std::move(*r);
        QVERIFY(!r->isLoaded());
        QVERIFY(moved.isLoaded());
        QCOMPARE(moved.function<int (*)()>("talvaneTestAnswer")(), 1);
        moved.unload();
        QVERIFY(!moved.isLoaded());
        QVERIFY(!moved.symbol("talvaneTestAnswer"));
    }
};

QTEST_APPLESS_MAIN(TestLibrary)
#include "tst_library.moc"
