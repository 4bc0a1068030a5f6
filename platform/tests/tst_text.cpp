#include "platform/clock.h"
#include "platform/textcodec.h"

#include <QtTest>
#include <cstring>

using namespace talvane::platform;

class TestText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cutOnCharacterBoundary_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray e = QStringLiteral("a\u00e9b").toUtf8();        // 61 C3 A9 62
        const QByteArray cjk = QStringLiteral("\u4e2d\u6587").toUtf8();  // two 3-byte characters
        const QByteArray emoji = QStringLiteral("x\U0001F600").toUtf8(); // 1 + 4 bytes
        QTest::newRow("fits") << e << 10 << e;
        QTest::newRow("exact") << e << 4 << e;
        QTest::newRow("inside two-byte") << e << 2 << QByteArray("a");
        QTest::newRow("after two-byte") << e << 3 << e.left(3);
        QTest::newRow("inside three-byte") << cjk << 5 << cjk.left(3);
        QTest::newRow("before first") << cjk << 2 << QByteArray();
        QTest::newRow("inside four-byte") << emoji << 4 << QByteArray("x");
        QTest::newRow("zero") << e << 0 << QByteArray();
        QTest::newRow("stray continuation bytes")
            << QByteArray("\x80\x80\x80") << 2 << QByteArray("\x80\x80");
        // 8-bit text that is not UTF-8 (here Latin-1 degree signs) loses at most the straddling byte.
        QTest::newRow("letter then a run of non-UTF-8 bytes")
            << QByteArray("x" + QByteArray(300, '\xb0')) << 259 << QByteArray("x" + QByteArray(258, '\xb0'));
    }

    void cutOnCharacterBoundary()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, max);
        QFETCH(QByteArray, expected);
        QCOMPARE(cutToBytes(text, std::size_t(max)), expected);

        // A fixed field of max + 1 bytes holds the same text, terminated and zero-filled.
        QByteArray field(max + 1 + 4, '\x55');
        copyToField(field.data(), std::size_t(max + 1), std::string_view(text.constData(), text.size()));
        QCOMPARE(QByteArray(field.constData()), expected);
        for (int i = expected.size(); i <= max; ++i)
            QCOMPARE(field.at(i), '\0');
        QCOMPARE(field.at(max + 1), '\x55'); // nothing written past the field
    }

    void utf16LittleEndian_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fieldSize");
        QTest::addColumn<QString>("roundTrip");

        QTest::newRow("ascii") << "Anna" << 20 << "Anna";
        QTest::newRow("cjk") << "\u738b\u5c0f\u660e" << 20 << "\u738b\u5c0f\u660e";
        QTest::newRow("cut to field") << "abcdef" << 8 << "abc";
        QTest::newRow("pair not split") << "ab\U0001F600" << 8 << "ab";
        QTest::newRow("pair fits") << "a\U0001F600" << 8 << "a\U0001F600";
    }

    void utf16LittleEndian()
    {
        QFETCH(QString, text);
        QFETCH(int, fieldSize);
        QFETCH(QString, roundTrip);
        QByteArray field(fieldSize, '\x7f');
        const std::size_t written = toUtf16Le(text, field.data(), std::size_t(fieldSize));
        QCOMPARE(written, std::size_t(roundTrip.size() * 2));
        QCOMPARE(fromUtf16Le(field.constData(), std::size_t(fieldSize)), roundTrip);
        // Little-endian on the wire whatever the host.
        if (!roundTrip.isEmpty()) {
            QCOMPARE(quint8(field.at(0)), quint8(roundTrip.at(0).unicode() & 0xff));
            QCOMPARE(quint8(field.at(1)), quint8(roundTrip.at(0).unicode() >> 8));
        }
    }

    void utf16DecodeStopsAndDropsBadUnits()
    {
        const unsigned char bytes[] = {'H', 0, 0x00, 0xD8, 'i', 0, 0, 0, 'x', 0, 'y'};
        // A lone high surrogate is dropped, decoding stops at the zero unit.
        QCOMPARE(fromUtf16Le(bytes, sizeof bytes), QStringLiteral("Hi"));
        // An odd byte count ignores the last byte.
        QCOMPARE(fromUtf16Le(bytes, 3), QStringLiteral("H"));
    }

    void localRoundTrip()
    {
        const QString text = QStringLiteral("Gr\u00fc\u00dfe \u4f60\u597d");
        const QByteArray bytes = toLocal(text);
        QCOMPARE(fromLocal(std::string_view(bytes.constData(), bytes.size())), text);
    }

    void steadyClockAdvancesAndCanBeReplaced()
    {
        const std::int64_t a = steadyMs();
        QTest::qSleep(20);
        const std::int64_t b = steadyMs();
        QVERIFY(b - a >= 19);
        setSteadyClock([]() -> std::int64_t { return 42; });
        QCOMPARE(steadyMs(), std::int64_t(42));
        setSteadyClock(nullptr);
        QVERIFY(steadyMs() >= b);
    }
};

QTEST_APPLESS_MAIN(TestText)
#include "tst_text.moc"
