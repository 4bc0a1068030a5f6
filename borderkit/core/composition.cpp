#include "borderkit/core/composition.h"

#include "borderkit/core/logging.h"
#include "guidepane/core/sendjob.h"
#include "platform/atomicfile.h"
#include "transferkit/mediarole.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace talvane::borderkit {

Composition::Composition(QSize screen) : m_screen(screen) {}

void Composition::setScreen(QSize screen)
{
    m_screen = screen;
    m_fit = guidepane::PictureFit(m_photo.size(), m_screen);
}

Result<void> Composition::loadPhoto(const QString &path)
{
    Result<QImage> photo = guidepane::loadPicture(path);
    if (!photo)
        return failure(photo.error());
    setPhoto(*photo);
    return {};
}

void Composition::setPhoto(const QImage &photo)
{
    m_photo = photo;
    m_fit = guidepane::PictureFit(m_photo.size(), m_screen);
}

Result<void> Composition::loadFrame(const QString &path)
{
    if (path.isEmpty()) {
        m_frame = QImage();
        return {};
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage frame = reader.read();
    if (frame.isNull())
        return failure(
            QStringLiteral("%1 cannot be read: %2").arg(QFileInfo(path).fileName(), reader.errorString()));
    m_frame = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return {};
}

QImage Composition::render() const
{
    QImage out(m_screen, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_photo.isNull() && m_fit.isValid())
        p.drawImage(QPoint(0, 0), guidepane::renderFit(m_photo, m_fit));
    // A frame made for another screen is stretched to this one, so its border stays at the edges.
    if (!m_frame.isNull())
        p.drawImage(QRect(QPoint(0, 0), m_screen), m_frame);
    p.end();
    return out;
}

QSize mainScreenOf(int model)
{
    return transferkit::roleScreen(transferkit::modelName(model), transferkit::MediaRole::MainWallpaper);
}

QStringList picturesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort(Qt::CaseInsensitive);
    return files;
}

Result<QString> saveComposite(const QImage &composite, const QString &folder, const QString &base)
{
    Result<QByteArray> jpeg = guidepane::encodeBaselineJpeg(composite);
    if (!jpeg)
        return failure(jpeg.error());
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("the folder %1 cannot be made").arg(folder));
    // The free name is looked for again when another program takes it between the look and the write.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path =
            QDir(folder).filePath(guidepane::freeFileName(folder, base, QStringLiteral("jpg")));
        const Result<void> written =
            platform::createFileAtomically(path, *jpeg, platform::FileAccess::OwnerOnly);
        if (written)
            return path;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            qCWarning(lcBorderKit) << "saving" << path << "failed:" << written.error();
            return failure(written.error());
        }
    }
    return failure(QStringLiteral("no free name for %1 in %2").arg(base, folder));
}

} // namespace talvane::borderkit
