#include "lensroom/ui/mediawindow.h"

#include "guidepane/core/guidetask.h"
#include "guidepane/core/sendjob.h"
#include "hub/core/phonemodel.h"
#include "lensroom/core/lensroomtexts.h"
#include "lensroom/core/logging.h"
#include "lensroom/core/pcfolders.h"
#include "lensroom/core/thumbnails.h"
#include "lensroom/ui/fitdialog.h"
#include "platform/atomicfile.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"
#include "skinkit/toolstyle.h"
#include "transferkit/mediainfo.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <map>

namespace talvane::lensroom {

using transferkit::MediaRole;

namespace {

// The labels of this window, over the tool windows' common style.
const char kLabelStyle[] = "QLabel#sideTitle { color: rgb(11,79,149); font-size: 16px; font-weight: bold; }"
                           "QLabel#sideStatus, QLabel#status { color: rgb(111,111,111); }";

constexpr unsigned kRoleTexts[] = {TxtSetMainWallpaper, TxtSetSubWallpaper, TxtSetRingTone, TxtSetStartup};

int roleIndex(MediaRole role)
{
    return int(role);
}

// Whether a file of a kind can take a role, as far as its name tells.
bool kindFitsRole(MediaKind kind, MediaRole role)
{
    switch (role) {
    case MediaRole::MainWallpaper:
    case MediaRole::SubWallpaper:
    case MediaRole::Startup:
        return kind == MediaKind::Picture || kind == MediaKind::Animation;
    case MediaRole::RingTone:
        return kind == MediaKind::Sound;
    }
    return false;
}

QLabel *sideTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("sideTitle"));
    return label;
}

} // namespace

MediaWindow::MediaWindow(const skinkit::TextTable &texts, MediaWindowSetup setup, QWidget *parent)
    : QWidget(parent), m_texts(texts), m_setup(std::move(setup)), m_jobs(this)
{
    setWindowTitle(m_texts.text(TxtTitle));
    setStyleSheet(skinkit::toolWindowStyle() + QLatin1String(kLabelStyle));

    // The PC side.
    m_pcTree = new QTreeWidget(this);
    m_pcTree->setHeaderHidden(true);
    m_pcTree->setMinimumWidth(170);
    m_pcTree->setMaximumWidth(200);
    m_pcGrid = new MediaGrid(MediaGrid::PcSide, this);
    m_pcStatus = new QLabel(this);
    m_pcStatus->setObjectName(QStringLiteral("sideStatus"));
    m_pcStatus->setWordWrap(true);
    m_import = new QPushButton(m_texts.text(TxtImport), this);
    m_rename = new QPushButton(m_texts.text(TxtRename), this);
    m_deletePc = new QPushButton(m_texts.text(TxtDelete), this);

    auto *pcButtons = new QHBoxLayout;
    pcButtons->addWidget(m_import);
    pcButtons->addWidget(m_rename);
    pcButtons->addWidget(m_deletePc);
    pcButtons->addStretch(1);
    auto *pcFiles = new QHBoxLayout;
    pcFiles->addWidget(m_pcTree);
    pcFiles->addWidget(m_pcGrid, 1);
    auto *pcSide = new QVBoxLayout;
    pcSide->addWidget(sideTitle(m_texts.text(TxtPcSide), this));
    pcSide->addLayout(pcFiles, 1);
    pcSide->addWidget(m_pcStatus);
    pcSide->addLayout(pcButtons);

    // The middle: the copy buttons.
    m_toHandset = new QPushButton(m_texts.text(TxtCopyToHandset), this);
    m_toPc = new QPushButton(m_texts.text(TxtCopyToPc), this);
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_toHandset);
    middle->addWidget(m_toPc);
    middle->addStretch(1);

    // The handset side.
    m_handsetFolders = new QListWidget(this);
    m_handsetFolders->setFlow(QListView::LeftToRight);
    m_handsetFolders->setFixedHeight(34);
    m_handsetFolders->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const QString &folder : HandsetStore::folders()) {
        auto *item = new QListWidgetItem(handsetFolderLabel(folder), m_handsetFolders);
        item->setData(Qt::UserRole, folder);
    }
    m_handsetGrid = new MediaGrid(MediaGrid::HandsetSide, this);
    m_handsetStatus = new QLabel(this);
    m_handsetStatus->setObjectName(QStringLiteral("sideStatus"));
    m_handsetStatus->setWordWrap(true);
    m_refresh = new QPushButton(m_texts.text(TxtRefresh), this);
    m_deleteHandset = new QPushButton(m_texts.text(TxtDelete), this);
    auto *roles = new QGridLayout;
    for (MediaRole role : transferkit::kMediaRoles) {
        auto *button = new QPushButton(m_texts.text(kRoleTexts[roleIndex(role)]), this);
        m_roles[roleIndex(role)] = button;
        roles->addWidget(button, roleIndex(role) / 2, roleIndex(role) % 2);
        connect(button, &QPushButton::clicked, this, [this, role] { setSelectedAs(role); });
    }
    auto *handsetButtons = new QHBoxLayout;
    handsetButtons->addWidget(m_refresh);
    handsetButtons->addWidget(m_deleteHandset);
    handsetButtons->addStretch(1);
    auto *handsetSide = new QVBoxLayout;
    handsetSide->addWidget(sideTitle(m_texts.text(TxtHandsetSide), this));
    handsetSide->addWidget(m_handsetFolders);
    handsetSide->addWidget(m_handsetGrid, 1);
    handsetSide->addWidget(m_handsetStatus);
    handsetSide->addLayout(handsetButtons);
    handsetSide->addLayout(roles);

    // The bottom line: what happens, and the progress of a copy.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setFixedWidth(260);
    m_cancel = new QPushButton(m_texts.text(TxtCancel), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_progress);
    bottom->addWidget(m_cancel);

    auto *sides = new QHBoxLayout;
    sides->addLayout(pcSide, 2);
    sides->addLayout(middle);
    sides->addLayout(handsetSide, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(bottom);

    connect(m_pcTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showPcFolder(item->data(0, Qt::UserRole).toString());
    });
    connect(m_handsetFolders, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            showHandsetFolder(item->data(Qt::UserRole).toString());
    });
    connect(m_pcGrid, &QListWidget::itemSelectionChanged, this, &MediaWindow::updateButtons);
    connect(m_handsetGrid, &QListWidget::itemSelectionChanged, this, &MediaWindow::updateButtons);
    connect(m_pcGrid, &MediaGrid::dropped, this, [this](const QMimeData *data) { dropOnto(m_pcGrid, data); });
    connect(m_handsetGrid, &MediaGrid::dropped, this,
            [this](const QMimeData *data) { dropOnto(m_handsetGrid, data); });
    connect(m_pcGrid, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (item != m_renaming)
            return; // a tile filled in, not a name edited
        m_renaming = nullptr;
        const QString from = item->data(Qt::UserRole).toString();
        const QString to = item->text().trimmed();
        if (to == from)
            return;
        const Result<void> renamed = m_pc.rename(pcFolder(), from, to);
        if (!renamed)
            platform::showMessage(m_texts.text(TxtRenameFailed).arg(renamed.error()), m_texts.text(TxtTitle),
                                  platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    });
    connect(m_pcGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        m_renaming = nullptr;
        QMetaObject::invokeMethod(
            this, [this] { showPcFolder(pcFolder()); }, Qt::QueuedConnection);
    });
    connect(m_import, &QPushButton::clicked, this, &MediaWindow::importFiles);
    connect(m_rename, &QPushButton::clicked, this, &MediaWindow::renameSelectedOnPc);
    connect(m_deletePc, &QPushButton::clicked, this, &MediaWindow::deleteSelectedOnPc);
    connect(m_refresh, &QPushButton::clicked, this, &MediaWindow::refreshHandset);
    connect(m_deleteHandset, &QPushButton::clicked, this, &MediaWindow::deleteSelectedOnHandset);
    connect(m_toHandset, &QPushButton::clicked, this, &MediaWindow::copySelectedToHandset);
    connect(m_toPc, &QPushButton::clicked, this, &MediaWindow::copySelectedToPc);
    connect(m_cancel, &QPushButton::clicked, this, &MediaWindow::cancelJob);

    // The PC's tree, with the folder of "/load:N" chosen.
    const QString first = folderForLoad(m_setup.favoriteTree, m_setup.mobileDownload, m_setup.load);
    std::vector<QTreeWidgetItem *> parents;
    QTreeWidgetItem *chosen = nullptr;
    for (const PcFolder &folder : pcFolders(m_setup.favoriteTree, m_setup.mobileDownload)) {
        parents.resize(size_t(folder.depth));
        auto *item = parents.empty() ? new QTreeWidgetItem(m_pcTree) : new QTreeWidgetItem(parents.back());
        item->setText(0, folder.label);
        item->setData(0, Qt::UserRole, folder.path);
        item->setToolTip(0, folder.path);
        parents.push_back(item);
        if (QDir(folder.path) == QDir(first) && !chosen)
            chosen = item;
    }
    m_pcTree->expandAll();
    // A favourite folder that holds nothing of its own yet opens on its Sample folder, where the
    // delivered samples are.
    if (chosen && chosen->childCount() > 0 && chosen->child(0)->text(0) == QLatin1String("Sample")) {
        const Result<MediaList> own = m_pc.list(chosen->data(0, Qt::UserRole).toString());
        const Result<MediaList> samples = m_pc.list(chosen->child(0)->data(0, Qt::UserRole).toString());
        if (own && own->empty() && samples && !samples->empty())
            chosen = chosen->child(0);
    }
    m_pcTree->setCurrentItem(chosen ? chosen : m_pcTree->topLevelItem(0));
    m_handsetFolders->blockSignals(true);
    m_handsetFolders->setCurrentRow(0);
    m_handsetFolders->blockSignals(false);
    m_handsetGrid->setFolder(HandsetStore::folders().front());
    m_progress->setVisible(false);
    m_cancel->setVisible(false);
    updateButtons();
    // Two columns of tiles on each side where the screen has room; never larger than the screen.
    QSize size(1180, 680);
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - QSize(40, 60));
    resize(size);
    refreshHandset();
}

MediaWindow::~MediaWindow()
{
    cancelJob();
    m_thumbStop->store(true);
}

QString MediaWindow::thumbKey(const QString &folder, const MediaEntry &entry)
{
    return QStringLiteral("%1/%2/%3").arg(folder, entry.name).arg(entry.size);
}

bool MediaWindow::wantsThumbnail(const MediaEntry &entry)
{
    return (entry.kind == MediaKind::Picture || entry.kind == MediaKind::Animation) && entry.size > 0 &&
           entry.size <= kHandsetThumbBytes;
}

bool MediaWindow::deferred(std::function<void()> action)
{
    if (!m_thumbing)
        return false;
    // The user's work goes first: the thumbnails stop after the file under way, and the action runs then.
    m_thumbStop->store(true);
    m_afterThumbs = std::move(action);
    return true;
}

void MediaWindow::startHandsetThumbnails()
{
    if (m_jobs.busy() || !m_handset)
        return;
    const QString folder = m_handsetGrid->folder();
    MediaList wanted;
    for (int i = 0; i < m_handsetGrid->count(); ++i) {
        const QListWidgetItem *item = m_handsetGrid->item(i);
        MediaEntry entry{item->data(Qt::UserRole).toString(),
                         item->data(Qt::UserRole + 1).toLongLong(),
                         {},
                         mediaKindOf(item->data(Qt::UserRole).toString())};
        if (wantsThumbnail(entry) && !m_handsetThumbs.count(thumbKey(folder, entry)))
            wanted.push_back(entry);
    }
    if (wanted.empty())
        return;
    m_thumbing = true;
    m_thumbStop = std::make_shared<std::atomic<bool>>(false);
    auto stop = m_thumbStop;
    HandsetStore *handset = m_handset.get();
    m_jobs.start(
        [this, handset, folder, wanted, stop] {
            const std::atomic<bool> never{false};
            for (const MediaEntry &entry : wanted) {
                if (stop->load())
                    break;
                StoreOutcome fetched = handset->fetch(folder, entry.name, {}, never);
                if (!fetched.ok())
                    break; // the line has a problem: the next job of the user's will say it
                QBuffer buffer(&fetched.bytes);
                buffer.open(QIODevice::ReadOnly);
                const QImage tile =
                    tileFor(thumbnailOf(buffer, MediaGrid::kTile - 6), entry.kind, MediaGrid::kTile);
                QMetaObject::invokeMethod(
                    this,
                    [this, folder, entry, tile] {
                        m_handsetThumbs[thumbKey(folder, entry)] = tile;
                        if (m_handsetGrid->folder() != folder)
                            return;
                        for (int i = 0; i < m_handsetGrid->count(); ++i) {
                            QListWidgetItem *item = m_handsetGrid->item(i);
                            if (item->data(Qt::UserRole).toString() == entry.name &&
                                item->data(Qt::UserRole + 1).toLongLong() == entry.size)
                                item->setIcon(QIcon(QPixmap::fromImage(tile)));
                        }
                    },
                    Qt::QueuedConnection);
            }
        },
        [this] {
            m_thumbing = false;
            if (m_afterThumbs) {
                std::function<void()> action = std::move(m_afterThumbs);
                m_afterThumbs = nullptr;
                action();
            }
            updateButtons();
        });
}

QPushButton *MediaWindow::roleButton(MediaRole role) const
{
    return m_roles[roleIndex(role)];
}

QString MediaWindow::handsetFolderLabel(const QString &folder) const
{
    static const std::map<QString, unsigned> labels = {{QStringLiteral("Pictures"), TxtPicturesFolder},
                                                       {QStringLiteral("Ringtones"), TxtRingtonesFolder},
                                                       {QStringLiteral("Animations"), TxtAnimationsFolder},
                                                       {QStringLiteral("Frames"), TxtFramesFolder}};
    const auto found = labels.find(folder);
    return found == labels.end() ? folder : m_texts.text(found->second);
}

void MediaWindow::showPcFolder(const QString &path)
{
    m_pcGrid->clear();
    m_pcGrid->setFolder(path);
    const Result<MediaList> entries = m_pc.list(path);
    if (!entries) {
        m_pcStatus->setText(entries.error());
        updateButtons();
        return;
    }
    for (const MediaEntry &entry : *entries) {
        const QImage thumb = thumbnailOf(QDir(path).filePath(entry.name), MediaGrid::kTile - 6);
        m_pcGrid->addEntry(entry, tileFor(thumb, entry.kind, MediaGrid::kTile));
    }
    // The folder as the tree names it: "My Favorite/Photo/Sample", not the whole path.
    QString shown = QDir::cleanPath(path);
    for (const QString &root : {m_setup.favoriteTree, m_setup.mobileDownload}) {
        const QString clean = QDir::cleanPath(root);
        if (!root.isEmpty() && (shown == clean || shown.startsWith(clean + QLatin1Char('/'))))
            shown = QDir(clean).dirName() + shown.mid(clean.size());
    }
    m_pcStatus->setText(entries->empty()
                            ? m_texts.text(TxtEmptyFolder)
                            : m_texts.text(TxtFilesInFolder).arg(QString::number(entries->size()), shown));
    updateButtons();
}

void MediaWindow::fillHandsetGrid(const MediaList &entries)
{
    m_handsetGrid->clear();
    // The handset's files are shown by their kind: reading every picture over the cable for a
    // thumbnail would keep the line busy for long.
    // The handset's pictures get their thumbnails afterwards, one by one, while nothing else uses the
    // line; those seen before come from the cache at once.
    bool missing = false;
    for (const MediaEntry &entry : entries) {
        const auto cached = m_handsetThumbs.find(thumbKey(m_handsetGrid->folder(), entry));
        QListWidgetItem *item = m_handsetGrid->addEntry(
            entry, cached != m_handsetThumbs.end() ? cached->second
                                                   : tileFor(QImage(), entry.kind, MediaGrid::kTile));
        item->setData(Qt::UserRole + 1, entry.size);
        missing = missing || (cached == m_handsetThumbs.end() && wantsThumbnail(entry));
    }
    if (missing)
        QMetaObject::invokeMethod(
            this, [this] { startHandsetThumbnails(); }, Qt::QueuedConnection);
    const QString where = handsetFolderLabel(m_handsetGrid->folder());
    QString words = entries.empty()
                        ? m_texts.text(TxtEmptyFolder)
                        : m_texts.text(TxtFilesInFolder).arg(QString::number(entries.size()), where);
    if (m_handset)
        words = m_texts.text(TxtHandsetOn)
                    .arg(QString::fromUtf8(hub::phoneModel(currentModel()).displayName),
                         QString::number(m_handset->port())) +
                QStringLiteral(" - ") + words;
    m_handsetStatus->setText(words);
    updateButtons();
}

int MediaWindow::currentModel() const
{
    return m_setup.model ? m_setup.model() : hub::kDefaultModel;
}

void MediaWindow::handsetLost(const QString &why)
{
    m_handset.reset();
    m_handsetGrid->clear();
    m_handsetStatus->setText(m_texts.text(TxtNoHandset).arg(why));
    updateButtons();
}

void MediaWindow::refreshHandset()
{
    if (deferred([this] { refreshHandset(); }))
        return;
    if (busy())
        return;
    m_handsetStatus->setText(m_texts.text(TxtLookingForHandset));
    const QString folder = m_handsetGrid->folder();
    auto port = std::make_shared<int>(-1);
    auto listing = std::make_shared<std::optional<Result<MediaList>>>();
    const QString staging = m_setup.staging;
    auto find = m_setup.findPort;
    m_jobs.start(
        [port, listing, folder, staging, find] {
            *port = find ? find() : -1;
            if (*port > 0)
                *listing = HandsetStore(*port, staging).list(folder);
        },
        [this, port, listing, staging] {
            if (*port <= 0) {
                handsetLost(QStringLiteral("no handset answers on the COM ports"));
            } else if (!*listing || !**listing) {
                handsetLost(*listing ? (*listing)->error() : QString());
            } else {
                m_handset = std::make_unique<HandsetStore>(*port, staging);
                fillHandsetGrid(***listing);
            }
            emit jobEnded(m_handsetStatus->text());
        });
    updateButtons();
}

void MediaWindow::showHandsetFolder(const QString &folder)
{
    if (deferred([this, folder] { showHandsetFolder(folder); }))
        return;
    m_handsetGrid->setFolder(folder);
    m_handsetGrid->clear();
    if (!m_handset) {
        refreshHandset();
        return;
    }
    if (busy())
        return;
    auto listing = std::make_shared<std::optional<Result<MediaList>>>();
    HandsetStore *handset = m_handset.get();
    m_jobs.start([listing, handset, folder] { *listing = handset->list(folder); },
                 [this, listing, folder] {
                     if (!**listing)
                         m_handsetStatus->setText(m_texts.text(TxtHandsetFolderFailed)
                                                      .arg(handsetFolderLabel(folder), (*listing)->error()));
                     else
                         fillHandsetGrid(***listing);
                     updateButtons();
                     emit jobEnded(m_handsetStatus->text());
                 });
    updateButtons();
}

void MediaWindow::updateButtons()
{
    const bool idle = !busy();
    const bool pcChosen = !m_pcGrid->selectedNames().isEmpty();
    const QStringList handsetChosen = m_handsetGrid->selectedNames();
    m_import->setEnabled(idle);
    m_rename->setEnabled(idle && m_pcGrid->selectedNames().size() == 1);
    m_deletePc->setEnabled(idle && pcChosen);
    m_refresh->setEnabled(idle);
    m_deleteHandset->setEnabled(idle && m_handset && !handsetChosen.isEmpty());
    m_toHandset->setEnabled(idle && m_handset && pcChosen);
    m_toPc->setEnabled(idle && m_handset && !handsetChosen.isEmpty());
    const MediaKind kind = handsetChosen.size() == 1 ? mediaKindOf(handsetChosen.front()) : MediaKind::Other;
    for (MediaRole role : transferkit::kMediaRoles)
        m_roles[roleIndex(role)]->setEnabled(idle && m_handset && handsetChosen.size() == 1 &&
                                             kindFitsRole(kind, role));
}

void MediaWindow::startProgress(const QString &words)
{
    m_status->setText(words);
    m_progress->setValue(0);
    m_progress->setVisible(true);
    m_cancel->setVisible(true);
    m_cancel->setEnabled(true);
    updateButtons();
}

void MediaWindow::endJob(const QString &words, bool failed)
{
    m_progress->setVisible(false);
    m_cancel->setVisible(false);
    m_status->setText(words);
    updateButtons();
    if (failed)
        platform::showMessage(words, m_texts.text(TxtTitle), platform::PromptButtons::Ok,
                              platform::PromptIcon::Warning);
    emit jobEnded(words);
}

void MediaWindow::cancelJob()
{
    for (const std::unique_ptr<CopyJob> &job : m_copies)
        job->cancel();
    m_cancel->setEnabled(false);
}

void MediaWindow::copyInto(std::vector<CopyPlan> plans, MediaGrid::Side targetSide,
                           const QString &targetFolder)
{
    if (deferred([this, plans, targetSide, targetFolder] { copyInto(plans, targetSide, targetFolder); }))
        return;
    if (busy()) {
        m_status->setText(m_texts.text(TxtHandsetBusy));
        return;
    }
    MediaStore *target = targetSide == MediaGrid::PcSide ? static_cast<MediaStore *>(&m_pc) : m_handset.get();
    if (!target || plans.empty())
        return;
    m_copies.clear();
    for (CopyPlan &plan : plans)
        m_copies.push_back(
            std::make_unique<CopyJob>(*plan.from, plan.fromFolder, plan.names, *target, targetFolder));
    auto report = std::make_shared<CopyReport>();
    for (const CopyPlan &plan : plans)
        report->requested += int(plan.names.size());
    std::vector<CopyJob *> jobs;
    for (const std::unique_ptr<CopyJob> &job : m_copies)
        jobs.push_back(job.get());
    startProgress(m_texts.text(TxtCopying).arg(plans.front().names.value(0)));
    m_jobs.start(
        [this, jobs, report] {
            for (CopyJob *job : jobs) {
                const CopyReport part = job->run([this](int percent, const QString &name) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, percent, name] {
                            m_progress->setValue(percent);
                            if (!name.isEmpty())
                                m_status->setText(m_texts.text(TxtCopying).arg(name));
                        },
                        Qt::QueuedConnection);
                });
                report->stored += part.stored;
                if (part.status != StoreStatus::Done) {
                    report->status = part.status;
                    report->error = part.error;
                    break;
                }
            }
        },
        [this, report, targetSide] {
            m_copies.clear();
            const bool failed = report->status == StoreStatus::Failed || report->status == StoreStatus::Full;
            const QString words = copyEndText(*report, m_texts);
            if (targetSide == MediaGrid::PcSide) {
                showPcFolder(pcFolder());
            }
            endJob(words, failed);
            // A handset that went away is looked for again; one that is there shows its folder anew.
            if (targetSide == MediaGrid::HandsetSide || failed)
                QMetaObject::invokeMethod(
                    this, [this] { refreshHandset(); }, Qt::QueuedConnection);
        });
    updateButtons();
}

void MediaWindow::copyPathsInto(const QStringList &paths, MediaGrid::Side targetSide,
                                const QString &targetFolder)
{
    // Files from anywhere, grouped by their folder, in the order given.
    std::vector<CopyPlan> plans;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        const QString folder = info.absolutePath();
        if (targetSide == MediaGrid::PcSide && QDir(folder) == QDir(targetFolder))
            continue; // already here
        if (plans.empty() || plans.back().fromFolder != folder)
            plans.push_back({&m_pc, folder, {}});
        plans.back().names << info.fileName();
    }
    copyInto(std::move(plans), targetSide, targetFolder);
}

void MediaWindow::copySelectedToHandset()
{
    const QStringList names = m_pcGrid->selectedNames();
    if (names.isEmpty() || !m_handset)
        return;
    copyInto({{&m_pc, pcFolder(), names}}, MediaGrid::HandsetSide, m_handsetGrid->folder());
}

void MediaWindow::copySelectedToPc()
{
    const QStringList names = m_handsetGrid->selectedNames();
    if (names.isEmpty() || !m_handset)
        return;
    copyInto({{m_handset.get(), m_handsetGrid->folder(), names}}, MediaGrid::PcSide, pcFolder());
}

void MediaWindow::dropOnto(MediaGrid *grid, const QMimeData *data)
{
    const QString type = QString::fromLatin1(MediaGrid::kMimeType);
    if (data->hasFormat(type)) {
        const std::optional<MediaGrid::Drag> drag = MediaGrid::decodeDrag(data->data(type));
        if (!drag || drag->names.isEmpty())
            return;
        if (drag->side == MediaGrid::HandsetSide && grid->side() == MediaGrid::PcSide) {
            if (m_handset)
                copyInto({{m_handset.get(), drag->folder, drag->names}}, MediaGrid::PcSide, grid->folder());
            return;
        }
        if (drag->side == MediaGrid::PcSide) {
            if (grid->side() == MediaGrid::HandsetSide && !m_handset)
                return;
            copyInto({{&m_pc, drag->folder, drag->names}}, grid->side(), grid->folder());
        }
        return;
    }
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (grid->side() == MediaGrid::HandsetSide && !m_handset)
        return;
    copyPathsInto(paths, grid->side(), grid->folder());
}

void MediaWindow::importFiles()
{
    if (busy())
        return;
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Open;
    request.caption = m_texts.text(TxtImportCaption).arg(QDir(pcFolder()).dirName());
    request.directory = QDir::homePath();
    request.filter =
        QStringLiteral("Media files (*.jpg *.jpeg *.png *.bmp *.gif *.imy *.mid *.midi *.mmf *.amr "
                       "*.wav *.mp3);;All files (*)");
    const std::optional<QString> chosen = platform::prompt().file(request);
    if (!chosen)
        return;
    copyPathsInto({*chosen}, MediaGrid::PcSide, pcFolder());
}

bool MediaWindow::confirmDelete(const QStringList &names, const QString &where) const
{
    const QString question = names.size() == 1
                                 ? m_texts.text(TxtDeleteOne).arg(names.front(), where)
                                 : m_texts.text(TxtDeleteMany).arg(QString::number(names.size()), where);
    return platform::showMessage(question, m_texts.text(TxtTitle), platform::PromptButtons::YesNo,
                                 platform::PromptIcon::Question) == platform::PromptAnswer::Yes;
}

void MediaWindow::deleteSelectedOnPc()
{
    const QStringList names = m_pcGrid->selectedNames();
    if (names.isEmpty() || busy())
        return;
    if (!confirmDelete(names, QDir(pcFolder()).dirName()))
        return;
    QString failed;
    for (const QString &name : names) {
        const Result<void> removed = m_pc.remove(pcFolder(), name);
        if (!removed && failed.isEmpty())
            failed = removed.error();
    }
    showPcFolder(pcFolder());
    if (!failed.isEmpty())
        platform::showMessage(m_texts.text(TxtDeleteFailed).arg(failed), m_texts.text(TxtTitle),
                              platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

void MediaWindow::deleteSelectedOnHandset()
{
    if (deferred([this] { deleteSelectedOnHandset(); }))
        return;
    const QStringList names = m_handsetGrid->selectedNames();
    if (names.isEmpty() || busy() || !m_handset)
        return;
    if (!confirmDelete(names, handsetFolderLabel(m_handsetGrid->folder())))
        return;
    HandsetStore *handset = m_handset.get();
    const QString folder = m_handsetGrid->folder();
    auto failed = std::make_shared<QString>();
    auto listing = std::make_shared<std::optional<Result<MediaList>>>();
    startProgress(m_texts.text(TxtDelete) + QStringLiteral("..."));
    m_cancel->setVisible(false);
    m_jobs.start(
        [handset, folder, names, failed, listing] {
            for (const QString &name : names) {
                const Result<void> removed = handset->remove(folder, name);
                if (!removed) {
                    *failed = removed.error();
                    break;
                }
            }
            *listing = handset->list(folder);
        },
        [this, failed, listing] {
            if (**listing)
                fillHandsetGrid(***listing);
            else
                handsetLost((*listing)->error());
            endJob(failed->isEmpty() ? QString() : m_texts.text(TxtDeleteFailed).arg(*failed),
                   !failed->isEmpty());
        });
}

void MediaWindow::renameSelectedOnPc()
{
    const QList<QListWidgetItem *> chosen = m_pcGrid->selectedItems();
    if (chosen.size() != 1 || busy())
        return;
    // The name alone is edited; the list is shown afresh when the editor closes, renamed or not.
    QListWidgetItem *item = chosen.front();
    m_pcGrid->blockSignals(true);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setText(item->data(Qt::UserRole).toString());
    m_pcGrid->blockSignals(false);
    m_renaming = item;
    m_pcGrid->editItem(item);
}

void MediaWindow::setSelectedAs(MediaRole role)
{
    if (deferred([this, role] { setSelectedAs(role); }))
        return;
    const QStringList names = m_handsetGrid->selectedNames();
    if (names.size() != 1 || !m_handset || busy()) {
        m_status->setText(m_texts.text(TxtChooseOne));
        return;
    }
    const QString name = names.front();
    const QString folder = m_handsetGrid->folder();
    if (!kindFitsRole(mediaKindOf(name), role)) {
        endJob(m_texts.text(TxtWrongKindForRole).arg(name, transferkit::roleWords(role)), true);
        return;
    }
    if (role == MediaRole::RingTone) {
        assignInJob(role, folder, name);
        return;
    }
    // A picture is looked at first: one larger than the role's screen, or an animation where the
    // model shows only a still picture, goes through the fit step and is sent anew.
    HandsetStore *handset = m_handset.get();
    auto fetched = std::make_shared<StoreOutcome>();
    startProgress(m_texts.text(kRoleTexts[roleIndex(role)]) + QStringLiteral("..."));
    m_cancel->setVisible(false);
    m_jobs.start(
        [handset, folder, name, fetched] {
            const std::atomic<bool> never{false};
            *fetched = handset->fetch(folder, name, {}, never);
        },
        [this, fetched, role, folder, name] {
            if (!fetched->ok()) {
                endJob(m_texts.text(TxtAssignFailed).arg(transferkit::roleWords(role), fetched->error), true);
                return;
            }
            const QString modelName = transferkit::modelName(currentModel());
            const QSize screen = transferkit::roleScreen(modelName, role);
            const transferkit::MediaInfo info = transferkit::inspectMedia(fetched->bytes);
            const bool stillOnly =
                role == MediaRole::Startup && !transferkit::modelPlaysStartupAnimation(modelName);
            const bool fits = info.size.isValid() && screen.isValid() &&
                              info.size.width() <= screen.width() && info.size.height() <= screen.height() &&
                              !(stillOnly && info.frames > 1);
            if (fits || !info.isPicture())
                assignInJob(role, folder, name); // the handset gives its own words for what it refuses
            else
                fitAndSend(role, name, fetched->bytes);
        });
}

void MediaWindow::fitAndSend(MediaRole role, const QString &name, const QByteArray &data)
{
    const int model = currentModel();
    const QString modelName = transferkit::modelName(model);
    const QSize screen = transferkit::roleScreen(modelName, role);
    int task = guidepane::TaskMainWallpaper;
    if (role == MediaRole::SubWallpaper)
        task = guidepane::TaskSubWallpaper;
    else if (role == MediaRole::Startup)
        task = transferkit::modelPlaysStartupAnimation(modelName) ? guidepane::TaskStartupAnimation
                                                                  : guidepane::TaskStartupPicture;
    // The wizards' preparation reads a file: the picture waits in a folder of its own in the staging
    // folder, which goes again afterwards.
    QDir().mkpath(m_setup.staging);
    QTemporaryDir stage(QDir(m_setup.staging).filePath(QStringLiteral("fit-XXXXXX")));
    const QString source = stage.filePath(name);
    const Result<void> written =
        stage.isValid() ? platform::createFileAtomically(source, data, platform::FileAccess::OwnerOnly)
                        : Result<void>(failure(QStringLiteral("no room in %1").arg(m_setup.staging)));
    Result<QImage> picture =
        written ? guidepane::loadPicture(source) : Result<QImage>(failure(written.error()));
    if (!picture) {
        endJob(m_texts.text(TxtAssignFailed).arg(transferkit::roleWords(role), picture.error()), true);
        return;
    }
    const QString heading =
        m_texts.text(TxtFitting).arg(name, QString::number(screen.width()), QString::number(screen.height()));
    std::optional<guidepane::PictureFit> fit;
    if (m_setup.chooseFit) {
        fit = m_setup.chooseFit(*picture, screen, heading);
    } else {
        FitDialog dialog(*picture, screen, heading, this);
        if (dialog.exec() == QDialog::Accepted)
            fit = dialog.fit();
    }
    if (!fit) {
        endJob(QString(), false);
        return;
    }
    const bool animation = task == guidepane::TaskStartupAnimation;
    const QString keep = QDir(m_setup.favoriteTree)
                             .filePath(animation ? QStringLiteral("Animation/") : QStringLiteral("Photo/"));
    Result<guidepane::PreparedMedia> prepared = guidepane::prepareMedia(task, model, source, *fit, keep);
    if (!prepared) {
        endJob(m_texts.text(TxtAssignFailed)
                   .arg(transferkit::roleWords(role), guidepane::asClause(prepared.error())),
               true);
        return;
    }
    const int port = m_handset->port();
    auto sent = std::make_shared<guidepane::SendResult>();
    auto media = std::make_shared<guidepane::PreparedMedia>(std::move(*prepared));
    m_jobs.start(
        [this, port, media, role, sent] {
            // The fitted file is a new one: the send step gives it a name its handset folder does not
            // hold yet (the handset would replace a file of the same name).
            *sent = guidepane::sendAndAssign(port, *media, role, [this](int percent) {
                QMetaObject::invokeMethod(
                    this, [this, percent] { m_progress->setValue(percent); }, Qt::QueuedConnection);
            });
        },
        [this, sent, role] {
            if (sent->verdict == guidepane::SendVerdict::Done)
                endJob(m_texts.text(TxtAssigned).arg(sent->handsetName, transferkit::roleWords(role)), false);
            else
                endJob(m_texts.text(TxtAssignFailed)
                           .arg(transferkit::roleWords(role), guidepane::asClause(sent->words)),
                       true);
            QMetaObject::invokeMethod(
                this, [this] { showHandsetFolder(m_handsetGrid->folder()); }, Qt::QueuedConnection);
        });
}

void MediaWindow::assignInJob(MediaRole role, const QString &folder, const QString &name)
{
    HandsetStore *handset = m_handset.get();
    auto result = std::make_shared<std::optional<Result<void>>>();
    startProgress(m_texts.text(kRoleTexts[roleIndex(role)]) + QStringLiteral("..."));
    m_cancel->setVisible(false);
    m_jobs.start(
        [handset, role, folder, name, result] { *result = handset->assign(role, folder, name); },
        [this, result, role, name] {
            if (**result)
                endJob(m_texts.text(TxtAssigned).arg(name, transferkit::roleWords(role)), false);
            else
                endJob(m_texts.text(TxtAssignFailed).arg(transferkit::roleWords(role), (*result)->error()),
                       true);
        });
}

} // namespace talvane::lensroom
