#include "skinkit/texttable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvane::skinkit;

namespace {
const TextEntry kBuiltIn[] = {
    {100, "Built-in hundred"},
    {102, "Only built in"},
    {103, "Fish && chips"},
};
} // namespace

class TestTextTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void builtInServesWithoutPack()
    {
        QTemporaryDir empty;
        TextTable table(kBuiltIn);
        QVERIFY(!table.loadPack(QStringLiteral("vhoTestPack.dll"), empty.path()));
        QVERIFY(!table.hasPack());
        QCOMPARE(table.text(100), QStringLiteral("Built-in hundred"));
        QCOMPARE(table.text(103), QStringLiteral("Fish && chips"));
        QCOMPARE(table.text(999), QString());
    }

    void packReplacesTheWholeTable()
    {
        TextTable table(kBuiltIn);
        QVERIFY(table.loadPack(QStringLiteral("vhoTestPack.dll"), QStringLiteral(PACK_DIR)));
        QVERIFY(table.hasPack());
        QCOMPARE(table.text(100), QStringLiteral("Paquete de prueba"));
        QCOMPARE(table.text(101), QStringLiteral("\u4e2d\u6587"));
        // The pack has no 102: the built-in text does not show through.
        QCOMPARE(table.text(102), QString());
        table.unloadPack();
        QCOMPARE(table.text(102), QStringLiteral("Only built in"));
    }

    // A text the pack lacks (one added after it was made) comes from the built-in table on request.
    void builtInStandsInForWhatThePackLacks()
    {
        TextTable table(kBuiltIn);
        QVERIFY(table.loadPack(QStringLiteral("vhoTestPack.dll"), QStringLiteral(PACK_DIR)));
        QCOMPARE(table.textOrBuiltIn(102), QStringLiteral("Only built in"));
        QCOMPARE(table.textOrBuiltIn(100), QStringLiteral("Paquete de prueba"));
        QCOMPARE(table.textOrBuiltIn(101), QStringLiteral("\u4e2d\u6587"));
        QCOMPARE(table.textOrBuiltIn(999), QString());
        table.unloadPack();
        QCOMPARE(table.textOrBuiltIn(100), QStringLiteral("Built-in hundred"));
    }

    void packFoundWithoutCaseInTheFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(PACK_DIR "/vhoTestPack.so"),
                            dir.filePath(QStringLiteral("VHOTESTPACK.so"))));
        TextTable table(kBuiltIn);
        QVERIFY(table.loadPack(QStringLiteral("vhoTestPack.dll"), dir.path()));
        QCOMPARE(table.text(100), QStringLiteral("Paquete de prueba"));
    }

    void libraryWithoutLookupIsNoPack()
    {
        TextTable table(kBuiltIn);
        QVERIFY(!table.loadPack(QStringLiteral("vhoNoLookup"), QStringLiteral(PACK_DIR)));
        QVERIFY(!table.hasPack());
        QCOMPARE(table.text(100), QStringLiteral("Built-in hundred"));
    }
};

QTEST_APPLESS_MAIN(TestTextTable)
#include "tst_texttable.moc"
