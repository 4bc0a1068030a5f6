#include "skinkit/inifile.h"
#include "skinkit/settings.h"
#include "skinkit/skinfont.h"

#include "platform/checks.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sys/stat.h>

using namespace talvane::skinkit;

namespace {

QString writeFixture(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

// What one read gives: its found flag and the output as text ("untouched" when the output
// kept its preset).
struct ReadResult
{
    int found = 0;
    QString output;
};

ReadResult readAs(const QString &kind, const char *section, const char *key, const char *file)
{
    ReadResult r;
    if (kind == QLatin1String("string")) {
        char out[kSettingBufferSize];
        std::memset(out, 0x7f, sizeof out);
        std::strcpy(out, "untouched");
        r.found = vl_GetSettingString(section, key, file, out);
        r.output = QString::fromUtf8(out);
    } else if (kind == QLatin1String("int")) {
        std::int32_t out = -12345;
        r.found = vl_GetSettingInt(section, key, file, &out);
        r.output = out == -12345 ? QStringLiteral("untouched") : QString::number(out);
    } else if (kind == QLatin1String("rect")) {
        SkinRect out{-1, -1, -1, -1};
        r.found = vl_GetSettingRect(section, key, file, &out);
        r.output =
            out == SkinRect{-1, -1, -1, -1}
                ? QStringLiteral("untouched")
                : QStringLiteral("%1 %2 %3 %4").arg(out.left).arg(out.top).arg(out.right).arg(out.bottom);
    } else if (kind == QLatin1String("color")) {
        std::uint32_t out = 0xdeadbeef;
        r.found = vl_GetSettingColor(section, key, file, &out);
        r.output = out == 0xdeadbeef ? QStringLiteral("untouched") : QString::number(out);
    } else if (kind == QLatin1String("style")) {
        const auto style = settingFontStyle(QString::fromUtf8(file), section, key);
        r.found = style ? 1 : 0;
        r.output = style ? QString::number(*style) : QStringLiteral("untouched");
    }
    return r;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The COM port every program opens, from Port.ini in the program directory, whatever the case
    // of the file's, section's and key's names; nothing when it is not there.
    void configuredComPort_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("port"); // -1: nothing
        QTest::newRow("set") << "Port.ini" << QByteArray("[Port]\nCom=7\nmodule=2\n") << 7;
        QTest::newRow("lower case") << "port.ini" << QByteArray("[port]\ncom=12\n") << 12;
        QTest::newRow("zero") << "Port.ini" << QByteArray("[Port]\nCom=0\n") << 0;
        QTest::newRow("empty value") << "Port.ini" << QByteArray("[Port]\nCom=\n") << -1;
        QTest::newRow("no key") << "Port.ini" << QByteArray("[Port]\nmodule=1\n") << -1;
        QTest::newRow("other section") << "Port.ini" << QByteArray("[Phone]\nCom=3\n") << -1;
        QTest::newRow("no file") << QString() << QByteArray() << -1;
    }
    void configuredComPort()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(int, port);
        QTemporaryDir dir;
        if (!fileName.isEmpty()) {
            QFile file(dir.filePath(fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        talvane::platform::setProgramDir(dir.path());
        const std::optional<int> read = talvane::skinkit::configuredComPort();
        talvane::platform::setProgramDir(QString());
        QCOMPARE(read, port < 0 ? std::nullopt : std::optional<int>(port));
    }

    // The value syntax: each row is a one-key file, the read made on it, and what comes out.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("output");

        QTest::newRow("rect x,y,w,h") << QByteArray("[s]\nk=10,20,30,40\n") << "rect" << 1 << "10 20 40 60";
        QTest::newRow("rect short") << QByteArray("[s]\nk=5,6\n") << "rect" << 1 << "5 6 5 6";
        QTest::newRow("rect blanks") << QByteArray("[s]\nk= 1, 2 ,3,4\n") << "rect" << 1 << "1 2 4 6";
        QTest::newRow("rect negative") << QByteArray("[s]\nk=-10,-5,20,10\n") << "rect" << 1 << "-10 -5 10 5";
        QTest::newRow("rect overflow saturates")
            << QByteArray("[s]\nk=2147483647,0,10,0\n") << "rect" << 1 << "2147483647 0 2147483647 0";
        QTest::newRow("color red") << QByteArray("[s]\nk=255,0,0\n") << "color" << 1 << "255";
        QTest::newRow("color blue") << QByteArray("[s]\nk=0,0,255\n") << "color" << 1 << "16711680";
        QTest::newRow("color low 8 bits") << QByteArray("[s]\nk=300,0,0\n") << "color" << 1 << "44";
        QTest::newRow("color missing parts") << QByteArray("[s]\nk=1,2\n") << "color" << 1 << "513";
        QTest::newRow("color garbage") << QByteArray("[s]\nk=white\n") << "color" << 1 << "0";
        QTest::newRow("empty value is absent") << QByteArray("[s]\nk=\n") << "string" << 0 << "untouched";
        QTest::newRow("empty int is absent") << QByteArray("[s]\nk=\n") << "int" << 0 << "untouched";
        QTest::newRow("empty rect is absent") << QByteArray("[s]\nk=  \n") << "rect" << 0 << "untouched";
        QTest::newRow("empty colour is absent") << QByteArray("[s]\nk=\n") << "color" << 0 << "untouched";
        QTest::newRow("style bold underline") << QByteArray("[s]\nk=Bold Underline\n") << "style" << 1 << "5";
        QTest::newRow("style none") << QByteArray("[s]\nk=none\n") << "style" << 1 << "0";
        QTest::newRow("style run together")
            << QByteArray("[s]\nk=BOLDITALICstrikeout\n") << "style" << 1 << "11";
        QTest::newRow("style empty") << QByteArray("[s]\nk=\n") << "style" << 0 << "untouched";
        QTest::newRow("int with unit") << QByteArray("[s]\nk=12px\n") << "int" << 1 << "12";
        QTest::newRow("int no number") << QByteArray("[s]\nk=px\n") << "int" << 1 << "0";
        QTest::newRow("int signed") << QByteArray("[s]\nk=-7\n") << "int" << 1 << "-7";
        QTest::newRow("int huge") << QByteArray("[s]\nk=99999999999999999999\n") << "int" << 1
                                  << "2147483647";
        QTest::newRow("string") << QByteArray("[s]\nk=skin\\default\\bg.bmp\n") << "string" << 1
                                << "skin\\default\\bg.bmp";
        QTest::newRow("string blanks and quotes")
            << QByteArray("[s]\n  k  =  \" padded \"  \n") << "string" << 1 << " padded ";
        QTest::newRow("string keeps inner =") << QByteArray("[s]\nk=a=b\n") << "string" << 1 << "a=b";
        QTest::newRow("names without case") << QByteArray("[S]\nK=3\n") << "int" << 1 << "3";
        QTest::newRow("first match wins") << QByteArray("[s]\nk=1\nK=2\n") << "int" << 1 << "1";
        QTest::newRow("comment is no key") << QByteArray("[s]\n;k=1\n") << "int" << 0 << "untouched";
        QTest::newRow("other section") << QByteArray("[t]\nk=1\n") << "int" << 0 << "untouched";
        QTest::newRow("before any section") << QByteArray("k=1\n[s]\n") << "int" << 0 << "untouched";
        QTest::newRow("line without =") << QByteArray("[s]\nk\n") << "string" << 0 << "untouched";
        QTest::newRow("cut to 259") << QByteArray("[s]\nk=" + QByteArray(300, 'x') + "\n") << "string" << 1
                                    << QString(259, QLatin1Char('x'));
        QTest::newRow("cut on a character") << QByteArray("[s]\nk=" + QByteArray(258, 'x') + "\xc3\xa9\n")
                                            << "string" << 1 << QString(258, QLatin1Char('x'));
    }

    void reads()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, kind);
        QFETCH(int, found);
        QFETCH(QString, output);
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(writeFixture(dir, QStringLiteral("skin.ini"), file));
        const ReadResult r = readAs(kind, "s", "k", path.constData());
        QCOMPARE(r.found, found);
        QCOMPARE(r.output, output);
    }

    // Files from anywhere: none of these may crash or hang, and each gives the defined result.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("file"); // "<missing>" for no file
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("output");

        QByteArray binary(64 * 1024, '\0');
        QRandomGenerator gen(7);
        for (char &c : binary)
            c = char(gen.bounded(256));
        const QByteArray megabyte(1 << 20, 'm');

        QTest::newRow("missing") << QByteArray("<missing>") << "k" << 0 << "untouched";
        QTest::newRow("empty") << QByteArray() << "k" << 0 << "untouched";
        QTest::newRow("binary") << binary << "k" << 0 << "untouched";
        QTest::newRow("binary then keys") << binary + "\n[s]\nk=after\n"
                                          << "k" << 1 << "after";
        QTest::newRow("nul inside a value") << QByteArray("[s]\nk=ab\0cd\n", 12) << "k" << 1 << "ab";
        QTest::newRow("no line end at all") << QByteArray("[s] k=v") << "k" << 0 << "untouched";
        QTest::newRow("last line without end") << QByteArray("[s]\nk=v") << "k" << 1 << "v";
        QTest::newRow("CR only") << QByteArray("[s]\rj=1\rk=v\r") << "k" << 1 << "v";
        QTest::newRow("CR LF") << QByteArray("[s]\r\nk=v\r\n") << "k" << 1 << "v";
        QTest::newRow("mixed line ends") << QByteArray("[s]\r\nj=1\rk=v\n") << "k" << 1 << "v";
        QTest::newRow("megabyte line before") << "[s]\nbig=" + megabyte + "\nk=v\n"
                                              << "k" << 1 << "v";
        QTest::newRow("megabyte value cut") << "[s]\nk=" + megabyte + "\n"
                                            << "k" << 1 << QString(259, QLatin1Char('m'));
        QTest::newRow("megabyte without line end")
            << "[s]\nk=" + megabyte << "k" << 1 << QString(259, QLatin1Char('m'));
        QTest::newRow("megabyte section name") << "[" + megabyte + "]\nk=v\n"
                                               << "k" << 0 << "untouched";
        QTest::newRow("a million empty lines") << QByteArray(1 << 20, '\n') + "[s]\nk=v\n"
                                               << "k" << 1 << "v";
        QTest::newRow("too large to be settings")
            << "[s]\nk=v\n" + QByteArray(9 << 20, '\n') << "k" << 0 << "untouched";
        QTest::newRow("duplicate sections, first wins")
            << QByteArray("[s]\nk=1\n[S]\nk=2\n") << "k" << 1 << "1";
        // Only the first section of a name is searched: a key that only a later one holds is absent.
        QTest::newRow("duplicate sections, key only in the later one")
            << QByteArray("[s]\nj=1\n[t]\nk=0\n[s]\nk=2\n") << "k" << 0 << "untouched";
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[s]\nk=v\n") << "k" << 1 << "v";
        QTest::newRow("unclosed header") << QByteArray("[s\nk=v\n") << "k" << 1 << "v";
        QTest::newRow("only brackets") << QByteArray("[[[]]]\n=\n==\n[\n") << "k" << 0 << "untouched";
    }

    void badFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(int, found);
        QFETCH(QString, output);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("bad.ini"));
        if (file != "<missing>")
            writeFixture(dir, QStringLiteral("bad.ini"), file);
        const QByteArray p = QFile::encodeName(path);
        const ReadResult r = readAs(QStringLiteral("string"), "s", key.toUtf8().constData(), p.constData());
        QCOMPARE(r.found, found);
        QCOMPARE(r.output, output);
        // The other readers and the section read survive the same file.
        std::int32_t n = 0;
        SkinRect rect;
        std::uint32_t color = 0;
        vl_GetSettingInt("s", "k", p.constData(), &n);
        vl_GetSettingRect("s", "k", p.constData(), &rect);
        vl_GetSettingColor("s", "k", p.constData(), &color);
        FontSpec font;
        readFontSection(path, "s", font);
        QVERIFY(iniSection(path, "s", 100000).size() <= 3);
    }

    void notAFile()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        char out[kSettingBufferSize] = "untouched";
        QCOMPARE(vl_GetSettingString("s", "k", folder.constData(), out), 0);
        // A pipe with no writer must not block the reader.
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo.ini")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QCOMPARE(vl_GetSettingString("s", "k", fifo.constData(), out), 0);
        QCOMPARE(vl_GetSettingString("s", "k", nullptr, out), 0);
        QCOMPARE(QByteArray(out), QByteArray("untouched"));
    }

    void fileFoundWithoutCase()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("Skin/Default/SMS"));
        writeFixture(dir, QStringLiteral("Skin/Default/SMS/skin.ini"),
                     "[Font]\nfacename=Tahoma\nfontsize=13\n");
        const QByteArray asked = QFile::encodeName(dir.path() + QStringLiteral("/skin/default/sms/Skin.ini"));
        char face[kSettingBufferSize] = {};
        QCOMPARE(vl_GetSettingString("font", "FaceName", asked.constData(), face), 1);
        QCOMPARE(QByteArray(face), QByteArray("Tahoma"));
        QCOMPARE(iniInt(QString::fromUtf8(asked), "Font", "fontsize", 0), 13);
        QCOMPARE(iniInt(QString::fromUtf8(asked), "Font", "missing", -1), -1);
    }

    void fontSection()
    {
        QTemporaryDir dir;
        const QString path = writeFixture(dir, QStringLiteral("Panel.ini"),
                                          "[TitleFont]\n"
                                          "font_name=" +
                                              QByteArray(40, 'F') +
                                              "\n"
                                              "font_size=14\n"
                                              "font_color_normal=0,128,255\n"
                                              "font_style=Bold,Italic\n"
                                              "[PartFont]\nfont_size=9\nfont_name=\n");
        FontSpec font;
        readFontSection(path, "titlefont", font);
        QCOMPARE(QByteArray(font.faceName), QByteArray(31, 'F'));
        QCOMPARE(font.size, 14);
        QCOMPARE(font.color, colorValue(0, 128, 255));
        QCOMPARE(font.style, std::uint16_t(kFontBold | kFontItalic));

        // Absent and empty keys leave their parts as they were.
        FontSpec partial;
        std::strcpy(partial.faceName, "Keep");
        partial.color = 77;
        partial.style = 8;
        readFontSection(path, "PartFont", partial);
        QCOMPARE(QByteArray(partial.faceName), QByteArray("Keep"));
        QCOMPARE(partial.size, 9);
        QCOMPARE(partial.color, 77u);
        QCOMPARE(partial.style, std::uint16_t(8));
    }

    void pathOperations_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("ext");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QByteArray>("folder");

        QTest::newRow("upper-case extension")
            << QByteArray("/home/u/backup.MPD") << QByteArray("MPD") << QByteArray("backup")
            << QByteArray("backup.MPD") << QByteArray("/home/u/");
        QTest::newRow("no dot") << QByteArray("/home/u/README") << QByteArray() << QByteArray("README")
                                << QByteArray("README") << QByteArray("/home/u/");
        QTest::newRow("two dots") << QByteArray("games/a.b.jad") << QByteArray("jad") << QByteArray("a.b")
                                  << QByteArray("a.b.jad") << QByteArray("games/");
        QTest::newRow("dot in folder only") << QByteArray("/a.dir/file") << QByteArray() << QByteArray("file")
                                            << QByteArray("file") << QByteArray("/a.dir/");
        QTest::newRow("backslashes") << QByteArray("C:\\Apps\\Suite\\PhoneHub.exe") << QByteArray("exe")
                                     << QByteArray("PhoneHub") << QByteArray("PhoneHub.exe")
                                     << QByteArray("C:\\Apps\\Suite\\");
        QTest::newRow("bare name") << QByteArray("x.jar") << QByteArray("jar") << QByteArray("x")
                                   << QByteArray("x.jar") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                               << QByteArray();
    }

    void pathOperations()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, ext);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, fileName);
        QFETCH(QByteArray, folder);
        // Each writes its text and terminator and nothing past them: a caller's buffer for an
        // extension or a name may be smaller than a path's.
        char out[kSettingBufferSize];
        std::memset(out, 0x55, sizeof out);
        vl_GetExt(path.constData(), out);
        QCOMPARE(QByteArray(out), ext);
        QCOMPARE(out[ext.size() + 1], char(0x55));
        std::memset(out, 0x55, sizeof out);
        vl_GetName(path.constData(), out);
        QCOMPARE(QByteArray(out), name);
        QCOMPARE(out[name.size() + 1], char(0x55));
        std::memset(out, 0x55, sizeof out);
        vl_GetFileName(path.constData(), out);
        QCOMPARE(QByteArray(out), fileName);
        QCOMPARE(out[fileName.size() + 1], char(0x55));
        std::memset(out, 0x55, sizeof out);
        vl_SplitPath(path.constData(), out, 0, '\\');
        QCOMPARE(QByteArray(out), folder);
        QCOMPARE(out[folder.size() + 1], char(0x55));
    }

    void longPathsStayInTheBuffer()
    {
        const QByteArray path = "/" + QByteArray(600, 'd') + "/" + QByteArray(400, 'n') + ".ext";
        char out[kSettingBufferSize + 8];
        std::memset(out, 0x55, sizeof out);
        vl_SplitPath(path.constData(), out, 0, '\\');
        QCOMPARE(qstrlen(out), uint(kSettingBufferSize - 1));
        QCOMPARE(out[kSettingBufferSize], char(0x55));
        vl_GetName(path.constData(), out);
        QCOMPARE(QByteArray(out), QByteArray(259, 'n'));
    }

    void modulePath()
    {
        char out[kSettingBufferSize];
        vl_GetModulePath(nullptr, out);
        const QByteArray dir(out);
        QVERIFY(dir.endsWith('/'));
        QCOMPARE(QFileInfo(QFile::decodeName(dir)).canonicalFilePath(),
                 QFileInfo(QStringLiteral(TEST_BINARY_DIR)).canonicalFilePath());
        // The folder followed by a file name is that file.
        QVERIFY(QFileInfo::exists(QFile::decodeName(dir + "skinkit_settings_tests")));
        // An address inside the toolkit library gives the staged program directory.
        vl_GetModulePath(reinterpret_cast<const void *>(&vl_GetExt), out);
        QCOMPARE(QFileInfo(QFile::decodeName(out)).canonicalFilePath(),
                 QFileInfo(QStringLiteral(TALVANE_STAGE_DIR)).canonicalFilePath());
    }

    void fileExistence()
    {
        QTemporaryDir dir;
        writeFixture(dir, QStringLiteral("Game.JAR"), "x");
        QCOMPARE(vl_IsFileExist(QFile::encodeName(dir.filePath(QStringLiteral("Game.JAR"))).constData()), 1);
        QCOMPARE(vl_IsFileExist(QFile::encodeName(dir.filePath(QStringLiteral("game.jar"))).constData()), 1);
        QCOMPARE(vl_IsFileExist(QFile::encodeName(dir.filePath(QStringLiteral("other.jar"))).constData()), 0);
        QCOMPARE(vl_IsFileExist(QFile::encodeName(dir.path()).constData()), 0);
        QCOMPARE(vl_IsFileExist(""), 0);
    }

    void fileVersion()
    {
        const QByteArray lib = QFile::encodeName(QStringLiteral(TALVANE_STAGE_DIR "/libtalvane_skinkit.so"));
        int a = -1, b = -1, c = -1, d = -1;
        QCOMPARE(vl_GetFileVersion(lib.constData(), &a, &b, &c, &d), 1);
        QCOMPARE(a, VERSION_MAJOR);
        QCOMPARE(b, VERSION_MINOR);
        QCOMPARE(c, VERSION_PATCH);
        QCOMPARE(d, VERSION_TWEAK);

        // Files without a version leave the outputs alone.
        QTemporaryDir dir;
        QFile whole(QFile::decodeName(lib));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray elf = whole.readAll();
        const QStringList bad = {
            QStringLiteral(TEST_BINARY_DIR "/skinkit_settings_tests"), // ELF without the section
            writeFixture(dir, QStringLiteral("text.exe"), "MZ not an ELF file"),
            writeFixture(dir, QStringLiteral("head.so"), elf.left(200)), // headers cut off
            writeFixture(dir, QStringLiteral("tail.so"), elf.left(elf.size() - 64)),
            writeFixture(dir, QStringLiteral("empty.so"), QByteArray()),
            dir.filePath(QStringLiteral("missing.so")),
        };
        for (const QString &path : bad) {
            a = -1;
            QCOMPARE(vl_GetFileVersion(QFile::encodeName(path).constData(), &a, &b, &c, &d), 0);
            QCOMPARE(a, -1);
        }
    }

    void multimediaCheckSwitch()
    {
        QVERIFY(vl_GetDXVersion() != 0);
        talvane::platform::setMultimediaRuntimePresent(false);
        QCOMPARE(vl_GetDXVersion(), 0);
        talvane::platform::setMultimediaRuntimePresent(std::nullopt);
        QVERIFY(vl_GetDXVersion() != 0);
    }

    void fontCreation_data()
    {
        QTest::addColumn<QByteArray>("defaultFace");
        QTest::addColumn<int>("defaultSize");
        QTest::addColumn<QByteArray>("face"); // "<null>" for a missing face
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("quality");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize"); // -1: left to the system

        QTest::newRow("given face and size")
            << QByteArray("Tahoma") << 12 << QByteArray("Verdana") << 15 << 0 << 0 << true << "Verdana" << 15;
        QTest::newRow("missing face takes default")
            << QByteArray("Tahoma") << 12 << QByteArray("<null>") << 15 << 0 << 0 << true << "Tahoma" << 15;
        QTest::newRow("missing face, no default")
            << QByteArray() << 0 << QByteArray("<null>") << 11 << 0 << 0 << true << "arial" << 11;
        QTest::newRow("empty face makes none")
            << QByteArray("Tahoma") << 12 << QByteArray() << 15 << 0 << 0 << false << "" << 0;
        QTest::newRow("size 0 takes default")
            << QByteArray("Tahoma") << 12 << QByteArray("Verdana") << 0 << 0 << 0 << true << "Verdana" << 12;
        QTest::newRow("size 0, no default size")
            << QByteArray() << 0 << QByteArray("Verdana") << 0 << 0 << 0 << true << "Verdana" << -1;
        QTest::newRow("bold italic antialiased")
            << QByteArray() << 0 << QByteArray("Verdana") << 14 << 3 << 4 << true << "Verdana" << 14;
        QTest::newRow("underline strikeout plain")
            << QByteArray() << 0 << QByteArray("Verdana") << 14 << 12 << 3 << true << "Verdana" << 14;
    }

    void fontCreation()
    {
        QFETCH(QByteArray, defaultFace);
        QFETCH(int, defaultSize);
        QFETCH(QByteArray, face);
        QFETCH(int, size);
        QFETCH(int, style);
        QFETCH(int, quality);
        QFETCH(bool, made);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);

        vl_SetFontInfo(defaultFace.constData(), 136, defaultSize);
        const auto font = skinFont(face == "<null>" ? nullptr : face.constData(), size, style, quality);
        vl_SetFontInfo(nullptr, 0, 0);
        QCOMPARE(font.has_value(), made);
        if (!font)
            return;
        QCOMPARE(font->family(), family);
        if (pixelSize > 0)
            QCOMPARE(font->pixelSize(), pixelSize);
        else
            QVERIFY(!(font->resolveMask() & QFont::SizeResolved));
        QCOMPARE(font->weight(), (style & 1) ? QFont::Bold : QFont::Normal);
        QCOMPARE(font->italic(), bool(style & 2));
        QCOMPARE(font->underline(), bool(style & 4));
        QCOMPARE(font->strikeOut(), bool(style & 8));
        const QFont::StyleStrategy expected =
            quality == 4 ? QFont::PreferAntialias
                         : (quality == 3 ? QFont::NoAntialias : QFont::PreferDefault);
        QCOMPARE(font->styleStrategy(), expected);
    }

    void defaultFontIsKept()
    {
        vl_SetFontInfo(QByteArray(300, 'f').constData(), 134, 16);
        const DefaultFont def = defaultFont();
        vl_SetFontInfo(nullptr, 0, 0);
        QCOMPARE(def.faceName, QByteArray(259, 'f'));
        QCOMPARE(def.charSet, 134);
        QCOMPARE(def.size, 16);
    }
};

QTEST_APPLESS_MAIN(TestSettings)
#include "tst_settings.moc"
