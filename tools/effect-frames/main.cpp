// Runs one transition effect without a window and writes each presented frame to
// OUTDIR/frame-0001.png, frame-0002.png, ... so that a person (or a test) can look at it.

#include "picreel/core/effecthost.h"
#include "picreel/core/framebuffer.h"
#include "picreel/core/picturepreparation.h"
#include "picreel/core/randomsource.h"
#include "picreel/core/showstate.h"
#include "picreel/core/transitionengine.h"
#include "picreel/core/virtualclock.h"
#include "platform/prompt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>
#include <cstring>

using namespace talvane::picreel;
using talvane::skinkit::PictureImage;

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Messages of the picture loader go to standard error instead of a box.
class ConsolePrompt : public talvane::platform::Prompt
{
public:
    talvane::platform::PromptAnswer message(const talvane::platform::MessageRequest &request) override
    {
        err() << request.caption << ": " << request.text << Qt::endl;
        return talvane::platform::PromptAnswer::Ok;
    }
    std::optional<QString> file(const talvane::platform::FileRequest &) override { return std::nullopt; }
};

// Writes every frame as it is presented and shows it at once.
class PngHost : public EffectHost
{
public:
    PngHost(ShowState &state, QDir dir) : m_state(state), m_dir(std::move(dir)) {}
    void present(const FrameBuffer &frame) override
    {
        QImage image(frame.width(), frame.height(), QImage::Format_BGR888);
        for (int y = 0; y < frame.height(); ++y)
            std::memcpy(image.scanLine(frame.height() - 1 - y), frame.rowFromBottom(y),
                        std::size_t(frame.stride()));
        ++m_count;
        const QString name = QStringLiteral("frame-%1.png").arg(m_count, 4, 10, QLatin1Char('0'));
        if (!image.save(m_dir.filePath(name), "PNG")) {
            err() << "effect-frames: cannot write " << m_dir.filePath(name) << Qt::endl;
            failed = true;
            m_state.stopRequest.store(true);
        }
        m_state.frameShown.store(true);
    }
    int count() const { return m_count; }
    bool failed = false;

private:
    ShowState &m_state;
    QDir m_dir;
    int m_count = 0;
};

bool parsePair(const QString &text, QChar separator, int &a, int &b)
{
    const QStringList parts = text.split(separator);
    if (parts.size() != 2)
        return false;
    bool okA = false;
    bool okB = false;
    a = parts[0].toInt(&okA);
    b = parts[1].toInt(&okB);
    return okA && okB;
}

// Where the player puts a picture: centred along each side it is shorter than the frame.
int centred(int frame, int picture)
{
    return picture < frame ? (frame - picture) / 2 : 0;
}

std::optional<PictureImage> loadColour(const QString &path)
{
    PictureImage picture;
    if (!picture.load(path)) {
        err() << "effect-frames: cannot load " << path << Qt::endl;
        return std::nullopt;
    }
    return scaledCopy(picture, picture.width(), picture.height());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ConsolePrompt prompt;
    talvane::platform::setPrompt(&prompt);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs transition effect N on PICTURE.jpg and writes every frame to OUTDIR."));
    parser.addHelpOption();
    const QCommandLineOption effectOption(QStringLiteral("effect"), QStringLiteral("Effect number, 0 to 24."),
                                          QStringLiteral("N"));
    const QCommandLineOption previewOption(QStringLiteral("preview"),
                                           QStringLiteral("Use the settings preview's step constants."));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Frame size (default 168x126)."),
                                        QStringLiteral("WxH"), QStringLiteral("168x126"));
    const QCommandLineOption atOption(
        QStringLiteral("at"), QStringLiteral("Lower-left corner of the picture."), QStringLiteral("X,Y"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the random source."),
                                        QStringLiteral("S"));
    const QCommandLineOption previousOption(QStringLiteral("previous"),
                                            QStringLiteral("Previous picture for Motion, centred."),
                                            QStringLiteral("OLD.jpg"));
    parser.addOptions({effectOption, previewOption, sizeOption, atOption, seedOption, previousOption});
    parser.addPositionalArgument(QStringLiteral("PICTURE.jpg"),
                                 QStringLiteral("The picture, used at its own size."));
    parser.addPositionalArgument(QStringLiteral("OUTDIR"), QStringLiteral("Folder for frame-0001.png ..."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    bool ok = false;
    const int effect = parser.value(effectOption).toInt(&ok);
    if (args.size() != 2 || !parser.isSet(effectOption) || !ok || effect < 0 ||
        effect >= kTransitionEffectCount) {
        err() << "usage: effect-frames --effect N [--preview] [--size WxH] [--at X,Y] [--seed S] "
                 "[--previous OLD.jpg] PICTURE.jpg OUTDIR"
              << Qt::endl;
        return 2;
    }
    int frameWidth = 0;
    int frameHeight = 0;
    if (!parsePair(parser.value(sizeOption), QLatin1Char('x'), frameWidth, frameHeight) || frameWidth < 1 ||
        frameHeight < 1 || frameWidth > 16384 || frameHeight > 16384) {
        err() << "effect-frames: bad --size " << parser.value(sizeOption) << Qt::endl;
        return 2;
    }

    const std::optional<PictureImage> picture = loadColour(args[0]);
    if (!picture)
        return 1;
    if (picture->width() > frameWidth || picture->height() > frameHeight || picture->width() % 4 != 0) {
        err() << "effect-frames: the picture (" << picture->width() << "x" << picture->height()
              << ") must fit the frame and be a multiple of 4 wide" << Qt::endl;
        return 2;
    }

    TransitionJob job;
    job.picture = viewOf(*picture);
    job.frameWidth = frameWidth;
    job.frameHeight = frameHeight;
    job.px = centred(frameWidth, picture->width());
    job.py = centred(frameHeight, picture->height());
    if (parser.isSet(atOption) && !parsePair(parser.value(atOption), QLatin1Char(','), job.px, job.py)) {
        err() << "effect-frames: bad --at " << parser.value(atOption) << Qt::endl;
        return 2;
    }
    std::optional<PictureImage> previous;
    if (parser.isSet(previousOption)) {
        previous = loadColour(parser.value(previousOption));
        if (!previous)
            return 1;
        job.previous = viewOf(*previous);
        job.qx = centred(frameWidth, previous->width());
        job.qy = centred(frameHeight, previous->height());
    }

    std::optional<RandomSource> seeded;
    RandomSource timeSeeded;
    if (parser.isSet(seedOption)) {
        const uint seed = parser.value(seedOption).toUInt(&ok);
        if (!ok) {
            err() << "effect-frames: bad --seed " << parser.value(seedOption) << Qt::endl;
            return 2;
        }
        seeded.emplace(std::uint32_t(seed));
    }

    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        err() << "effect-frames: cannot create " << out.path() << Qt::endl;
        return 1;
    }
    ShowState state;
    state.frameShown.store(true);
    PngHost host(state, out);
    VirtualClock clock;
    TransitionEngine engine(parser.isSet(previewOption) ? EngineKind::Preview : EngineKind::FullScreen, state,
                            host, seeded ? *seeded : timeSeeded, clock);
    FrameBuffer frame;
    const bool ended = engine.run(TransitionEffect(effect), job, frame);
    talvane::platform::setPrompt(nullptr);
    if (host.failed || !ended)
        return 1;
    QTextStream(stdout) << host.count() << " frames" << Qt::endl;
    return 0;
}
