#include "cardsync/tests/testhandset.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <dlfcn.h>

using namespace talvane;

TestHandset::TestHandset(const QString &variant)
{
    qputenv("HOME", m_home.filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("TALVANE_LINK_TIMEOUT_MS", "400");
    m_programDir = m_home.filePath(QStringLiteral("program")) + QLatin1Char('/');
    QDir().mkpath(m_programDir);
    QDir().mkpath(m_home.filePath(QStringLiteral("home")));
    const QString spy = m_programDir + QStringLiteral("PhoneLink2.so");
    if (!QFile::copy(QStringLiteral(SPY_DIR "/") + variant + QStringLiteral("/PhoneLink2.so"), spy))
        qFatal("no PhoneLink2 stand-in %s", qPrintable(variant));
    m_spy = dlopen(QFile::encodeName(spy).constData(), RTLD_NOW | RTLD_LOCAL);
    platform::setProgramDir(m_programDir);
}

TestHandset::~TestHandset()
{
    if (m_emulator)
        m_emulator->stop();
    platform::setProgramDir(QString());
    if (m_spy)
        dlclose(m_spy);
}

void TestHandset::writePortIni(int port) const
{
    QFile f(m_programDir + QStringLiteral("port.ini"));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write port.ini");
    f.write("[Port]\r\nCom=" + QByteArray::number(port) + "\r\nmodule=1\r\n");
}

bool TestHandset::start(const emulator::HandsetState &state,
                        std::vector<std::shared_ptr<emulator::EmulatorExtension>> extensions)
{
    emulator::EmulatorOptions options;
    options.builtInExtensions = false;
    options.standard = m_standard;
    m_emulator = std::make_unique<emulator::HandsetEmulator>(options);
    for (auto &e : extensions)
        m_emulator->addExtension(e);
    m_emulator->setState(state);
    if (const Result<void> started = m_emulator->start(); !started) {
        qWarning() << started.error();
        return false;
    }
    return m_emulator->linkComPort(kPort);
}

QStringList TestHandset::calls() const
{
    using LogFn = int (*)(char *, int);
    auto log = reinterpret_cast<LogFn>(dlsym(m_spy, "spyLog"));
    if (!log)
        return {};
    QByteArray buffer(log(nullptr, 0) + 1, '\0');
    log(buffer.data(), int(buffer.size()));
    return QString::fromUtf8(buffer.constData()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestHandset::clearCalls() const
{
    if (auto clear = reinterpret_cast<void (*)()>(dlsym(m_spy, "spyClear")))
        clear();
}

emulator::HandsetState TestHandset::sample()
{
    emulator::HandsetState s = emulator::HandsetState::empty();
    s.model = QStringLiteral("Plover");
    auto contact = [](int index, const char *name, const char *mobile) {
        emulator::Contact c;
        c.index = index;
        c.name = QString::fromUtf8(name);
        c.mobile = QString::fromUtf8(mobile);
        return c;
    };
    s.contacts.push_back(contact(1, "Anna Berg", "+4930123456"));
    s.contacts.back().email = QStringLiteral("anna@example.org");
    s.contacts.back().birthdayYear = 1980;
    s.contacts.back().birthdayMonth = 4;
    s.contacts.back().birthdayDay = 2;
    s.contacts.push_back(contact(2, "Ben Carter", "+441632960123"));
    s.contacts.push_back(contact(3, "李伟", "+8613800138000"));
    s.simBook.push_back({1, QStringLiteral("+4930123456"), QStringLiteral("Anna")});
    s.simBook.push_back({2, QStringLiteral("+441632960123"), QStringLiteral("Ben")});
    s.simBookCapacity = 250;
    emulator::CalendarItem dentist;
    dentist.index = 1;
    dentist.title = QStringLiteral("Dentist");
    dentist.content = QStringLiteral("Bring the insurance card");
    dentist.startYear = dentist.endYear = 2005;
    dentist.startMonth = dentist.endMonth = 3;
    dentist.startDay = dentist.endDay = 7;
    dentist.hour = 9;
    dentist.minute = 45;
    dentist.importance = 2;
    dentist.reminder = 1;
    s.calendar.push_back(dentist);
    emulator::CalendarItem yoga = dentist;
    yoga.index = 2;
    yoga.title = QStringLiteral("Yoga");
    yoga.content.clear();
    yoga.repeat = 2;
    yoga.endYear = 2099;
    yoga.endMonth = 12;
    yoga.endDay = 31;
    yoga.hour = 18;
    yoga.minute = 0;
    yoga.importance = 1;
    yoga.reminder = 0;
    s.calendar.push_back(yoga);
    return s;
}
