// How long the skin settings reads take: a window lays itself out with dozens of reads of one
// skin file, each of which opens and parses the file.
#include "platform/inidocument.h"
#include "skinkit/settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A panel description of the usual shape: 16 button sections of seven keys each.
QByteArray panelFile()
{
    QByteArray ini = "; task panel\n[Panel]\nimage=skin\\default\\panel.bmp\nShowCombo=0\n\n";
    for (int i = 1; i <= 16; ++i) {
        ini += "[Button" + QByteArray::number(i) + "]\n";
        ini += "rect=" + QByteArray::number(i * 40) + ",100,36,36\n";
        ini += "image=skin\\default\\button" + QByteArray::number(i) + ".bmp\n";
        ini += "font=ButtonFont\ncolor=255,255,255\ntip=Task " + QByteArray::number(i) + "\n";
        ini += "LunchName=Program" + QByteArray::number(i) + "\nLunchMode=1\n\n";
    }
    ini += "[ButtonFont]\nfont_name=Tahoma\nfont_size=12\nfont_color_normal=11,79,149\nfont_style=bold\n";
    return ini;
}

struct Fixture
{
    QTemporaryDir dir;
    QByteArray path;
    Fixture()
    {
        const QString file = dir.filePath(QStringLiteral("Panel.ini"));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(panelFile());
        path = QFile::encodeName(file);
    }
};

void BM_SettingRectLastSection(benchmark::State &state)
{
    Fixture fx;
    talvane::skinkit::SkinRect rect;
    for (auto _ : state)
        benchmark::DoNotOptimize(vl_GetSettingRect("Button16", "rect", fx.path.constData(), &rect));
}
BENCHMARK(BM_SettingRectLastSection);

void BM_SettingStringMissingKey(benchmark::State &state)
{
    Fixture fx;
    char out[talvane::skinkit::kSettingBufferSize];
    for (auto _ : state)
        benchmark::DoNotOptimize(vl_GetSettingString("Button8", "missing", fx.path.constData(), out));
}
BENCHMARK(BM_SettingStringMissingKey);

void BM_ParseMessageFolder(benchmark::State &state)
{
    // A message folder file of 1000 messages, four entries each.
    QByteArray file = "[PCINBOX] \r\n";
    for (int i = 0; i < 1000; ++i)
        file += "Content = " + QByteArray(120, 'x') +
                " \r\nPhone = 0912345678 \r\nTime = 2004/12/15  13:45:30 \r\n"
                "Index = " +
                QByteArray::number(i) + " \r\n";
    for (auto _ : state) {
        talvane::platform::IniDocument doc(file);
        benchmark::DoNotOptimize(doc.entries("PCINBOX", 100000));
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ParseMessageFolder);

} // namespace

BENCHMARK_MAIN();
