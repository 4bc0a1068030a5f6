#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include <elf.h>

#include <cstring>
#include <optional>

namespace {

// The libraries a 64-bit ELF file asks for (its DT_NEEDED entries), read from the section
// headers: the dynamic section and the string table it links to. Nothing when the file is not one.
std::optional<QStringList> neededLibraries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto readAt = [&file](qint64 offset, void *into, qint64 size) {
        return file.seek(offset) && file.read(static_cast<char *>(into), size) == size;
    };
    Elf64_Ehdr header{};
    if (!readAt(0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return std::nullopt;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!readAt(qint64(header.e_shoff), sections.data(), qint64(sections.size() * sizeof(Elf64_Shdr))))
        return std::nullopt;
    for (const Elf64_Shdr &section : sections) {
        if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size())
            continue;
        const Elf64_Shdr &strings = sections[section.sh_link];
        QByteArray table(qsizetype(strings.sh_size), '\0');
        std::vector<Elf64_Dyn> entries(section.sh_size / sizeof(Elf64_Dyn));
        if (!readAt(qint64(strings.sh_offset), table.data(), table.size()) ||
            !readAt(qint64(section.sh_offset), entries.data(), qint64(entries.size() * sizeof(Elf64_Dyn))))
            return std::nullopt;
        QStringList needed;
        for (const Elf64_Dyn &entry : entries) {
            if (entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < Elf64_Xword(table.size()))
                needed << QString::fromLatin1(table.constData() + entry.d_un.d_val);
        }
        return needed;
    }
    return QStringList(); // statically linked: asks for nothing
}

// Whether a library is one of the widget stack: the toolkit's widgets or our layers over it.
bool isWidgetLibrary(const QString &name)
{
    return name.startsWith(QLatin1String("libQt6Widgets.so")) ||
           name == QLatin1String("libtalvane_platform_widgets.so") ||
           name == QLatin1String("libtalvane_skinkit_widgets.so") || name == QLatin1String("GuidePane.so");
}

// The widget libraries a binary loads, directly or through the suite's own libraries in the
// program directory (system libraries are taken by name: none of them pulls in widgets).
QStringList widgetLibrariesOf(const QString &binary, QString *error)
{
    const QDir stage(QStringLiteral(TALVANE_STAGE_DIR));
    QStringList found;
    QStringList pending{binary};
    QSet<QString> seen;
    while (!pending.isEmpty()) {
        const QString path = pending.takeFirst();
        const std::optional<QStringList> needed = neededLibraries(path);
        if (!needed) {
            *error = QStringLiteral("not a 64-bit ELF file: ") + path;
            return found;
        }
        for (const QString &name : *needed) {
            if (seen.contains(name))
                continue;
            seen.insert(name);
            if (isWidgetLibrary(name))
                found << QFileInfo(path).fileName() + QStringLiteral(" -> ") + name;
            if (stage.exists(name))
                pending << stage.filePath(name);
        }
    }
    return found;
}

void addRows(const char *list)
{
    for (const QString &row : QString::fromUtf8(list).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype at = row.indexOf(QLatin1Char('='));
        QTest::newRow(qPrintable(row.left(at))) << row.mid(at + 1);
    }
}

} // namespace

class TestLayers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheDynamicSection()
    {
        // A file written out here: an ELF header with no sections asks for nothing, and a file
        // that is no ELF is refused.
        QTemporaryDir dir;
        Elf64_Ehdr header{};
        std::memcpy(header.e_ident, ELFMAG, SELFMAG);
        header.e_ident[EI_CLASS] = ELFCLASS64;
        header.e_shentsize = sizeof(Elf64_Shdr);
        QFile elf(dir.filePath(QStringLiteral("empty.elf")));
        QVERIFY(elf.open(QIODevice::WriteOnly));
        elf.write(reinterpret_cast<const char *>(&header), sizeof header);
        elf.close();
        QCOMPARE(neededLibraries(elf.fileName()), std::optional<QStringList>(QStringList()));
        QFile text(dir.filePath(QStringLiteral("text")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(sizeof header, 'x'));
        text.close();
        QVERIFY(!neededLibraries(text.fileName()));
    }

    void headlessLoadsNoWidgets_data()
    {
        QTest::addColumn<QString>("binary");
        addRows(HEADLESS_BINARIES);
    }

    void headlessLoadsNoWidgets()
    {
        QFETCH(QString, binary);
        QString error;
        const QStringList widgets = widgetLibrariesOf(binary, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(widgets.isEmpty(), qPrintable(widgets.join(QStringLiteral(", "))));
        // It does load the suite's platform or the toolkit's core, so the walk found its libraries.
        const std::optional<QStringList> needed = neededLibraries(binary);
        QVERIFY(needed && !needed->isEmpty());
    }

    void programsWithWindowsLoadThem_data()
    {
        QTest::addColumn<QString>("binary");
        addRows(WIDGET_BINARIES);
    }

    void programsWithWindowsLoadThem()
    {
        QFETCH(QString, binary);
        QString error;
        const QStringList widgets = widgetLibrariesOf(binary, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(widgets.contains(QFileInfo(binary).fileName() +
                                 QStringLiteral(" -> libtalvane_platform_widgets.so")));
        QVERIFY(std::any_of(widgets.begin(), widgets.end(),
                            [](const QString &w) { return w.contains(QLatin1String("libQt6Widgets.so")); }));
    }
};

QTEST_APPLESS_MAIN(TestLayers)
#include "tst_layers.moc"
