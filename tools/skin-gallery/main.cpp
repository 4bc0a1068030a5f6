// skin-gallery OUTDIR: renders every skinned control of the toolkit in each of its states to PNG
// files, so the look can be checked without running a program.
#include "skinkit/cbuttonex.h"
#include "skinkit/ccheckex.h"
#include "skinkit/cprogressctrlex.h"
#include "skinkit/cradioex.h"
#include "skinkit/crescalebutton.h"
#include "skinkit/cstaticex.h"
#include "tools/skin-art/strips.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <vector>

using namespace talvane::skinkit;
using namespace talvane::skinart;

namespace {

// The hover handler is protected so that owners can extend it; the gallery calls it to show the state.
template <typename Button>
class GalleryButton : public Button
{
public:
    using Button::Button;
    void hover() { this->OnMouseHover(); }
};

struct Gallery
{
    QDir out;
    int written = 0;
    int failed = 0;
    std::vector<std::pair<QString, QImage>> shots;

    // Renders one control on a panel background (so transparent parts show it) and saves it.
    void shot(const QString &name, QWidget &control, const QSize &panelSize = {})
    {
        QWidget panel;
        panel.setAutoFillBackground(true);
        QPalette colours = panel.palette();
        QLinearGradient gradient(0, 0, 0, 80);
        gradient.setColorAt(0, palette::window.lighter(104));
        gradient.setColorAt(1, palette::window.darker(104));
        colours.setBrush(QPalette::Window, gradient);
        panel.setPalette(colours);
        const QSize size = panelSize.isValid() ? panelSize : control.size() + QSize(16, 16);
        panel.resize(size);
        control.setParent(&panel);
        control.move((size.width() - control.width()) / 2, (size.height() - control.height()) / 2);
        control.show();
        const QString path = out.filePath(name + QStringLiteral(".png"));
        const QImage image = panel.grab().toImage();
        shots.emplace_back(name, image);
        if (image.save(path)) {
            ++written;
        } else {
            ++failed;
            std::fprintf(stderr, "skin-gallery: cannot write %s\n", qPrintable(path));
        }
        control.setParent(nullptr);
    }

    // One overview picture with every shot and its name, in rows.
    void contactSheet()
    {
        const int columnWidth = 330;
        const int columns = 4;
        QFont label(QStringLiteral("DejaVu Sans"));
        label.setPixelSize(10);
        const int labelHeight = 14;
        std::vector<int> rowHeights;
        for (std::size_t i = 0; i < shots.size(); i += columns) {
            int h = 0;
            for (std::size_t j = i; j < std::min(shots.size(), i + columns); ++j)
                h = std::max(h, shots[j].second.height());
            rowHeights.push_back(h + labelHeight + 6);
        }
        int total = 0;
        for (int h : rowHeights)
            total += h;
        QImage sheet(columnWidth * columns, std::max(total, 1), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setFont(label);
        int top = 0;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const int column = int(i % columns);
            if (column == 0 && i > 0)
                top += rowHeights[i / columns - 1];
            const int left = column * columnWidth + 4;
            p.setPen(Qt::black);
            p.drawText(QRect(left, top, columnWidth - 8, labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       shots[i].first);
            p.drawImage(QPoint(left, top + labelHeight), shots[i].second);
        }
        p.end();
        if (!sheet.save(out.filePath(QStringLiteral("contact-sheet.png"))))
            ++failed;
    }
};

QFont textFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The states every push button is shown in, each set up on a fresh button.
const std::pair<const char *, std::function<void(GalleryButton<CButtonEx> &)>> kButtonStates[] = {
    {"normal", [](auto &) {}},
    {"pressed", [](auto &b) { b.setDown(true); }},
    {"hover", [](auto &b) { b.hover(); }},
    {"pressed-hover",
     [](auto &b) {
         b.hover();
         b.setDown(true);
     }},
    {"disabled", [](auto &b) { b.EnableWindow(false); }},
    {"disabled-custom-frame-1",
     [](auto &b) {
         b.EnableWindow(false);
         b.setCustomDisabledFrame(true, 1);
     }},
    {"latched", [](auto &b) { b.setLatched(true); }},
};

void textButtons(Gallery &g)
{
    const CImageArray strip(buttonStrip(QSize(120, 32)));
    for (const auto &[state, apply] : kButtonStates) {
        for (int align = 0; align < 3; ++align) {
            GalleryButton<CButtonEx> b;
            b.LoadBitmap(strip);
            b.setText(QStringLiteral("Install"));
            b.setFont(textFont(13));
            b.setDrawText(true);
            b.setTextAlignment(align);
            b.setTextMargin(10);
            b.setTextColors(palette::text, palette::text, palette::accent, palette::disabled);
            b.setDownHoverColor(palette::accentLight);
            apply(b);
            static const char *aligns[3] = {"left", "centre", "right"};
            g.shot(
                QStringLiteral("button-text-%1-%2").arg(QLatin1String(aligns[align]), QLatin1String(state)),
                b);
        }
        // The setup panel's look: bold italic text with a shadow.
        GalleryButton<CButtonEx> shadowed;
        shadowed.LoadBitmap(strip);
        shadowed.setText(QStringLiteral("Driver"));
        shadowed.setFont(textFont(14, true));
        shadowed.setDrawText(true);
        shadowed.setTextMargin(12);
        shadowed.setTextColors(Qt::white, QColor(230, 230, 230), QColor(255, 255, 210), palette::disabled);
        shadowed.setShadow(QPoint(1, 1), palette::accent);
        apply(shadowed);
        g.shot(QStringLiteral("button-shadow-%1").arg(QLatin1String(state)), shadowed);
    }
}

void iconButtons(Gallery &g)
{
    const std::pair<const char *, Icon> icons[] = {{"play", Icon::Play}, {"close", Icon::Close}};
    for (const auto &[icon, shape] : icons) {
        const CImageArray strip(buttonStrip(QSize(32, 32), shape));
        for (const auto &[state, apply] : kButtonStates) {
            GalleryButton<CButtonEx> b;
            b.LoadBitmap(strip);
            b.SetToolTipText(QLatin1String(icon));
            apply(b);
            g.shot(QStringLiteral("button-icon-%1-%2").arg(QLatin1String(icon), QLatin1String(state)), b);
        }
    }
    // A strip too narrow for its four frames: the button has no width and draws nothing.
    GalleryButton<CButtonEx> narrow;
    narrow.LoadBitmap(CImageArray(buttonStrip(QSize(1, 20)).copy(0, 0, 3, 20)));
    g.shot(QStringLiteral("button-narrow-strip"), narrow, QSize(40, 36));
}

// A strip whose frames are transparent in their right half, over a background picture: the frame's
// own half is drawn as it is, and the background shows through the other half.
void backgroundButtons(Gallery &g)
{
    QImage halves = buttonStrip(QSize(120, 32)).convertToFormat(QImage::Format_ARGB32);
    {
        QPainter p(&halves);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        for (int frame = 0; frame < 4; ++frame)
            p.fillRect(frame * 120 + 60, 0, 60, 32, Qt::transparent);
    }
    QImage stripes(120, 32, QImage::Format_RGB32);
    {
        QPainter p(&stripes);
        QLinearGradient gradient(0, 0, 120, 0);
        gradient.setColorAt(0, palette::accentLight);
        gradient.setColorAt(1, palette::accent);
        p.fillRect(stripes.rect(), gradient);
        p.setPen(QPen(palette::barLight, 2));
        for (int x = -32; x < 120; x += 12)
            p.drawLine(x, 32, x + 32, 0);
    }
    const CImageArray strip(halves);
    const std::pair<const char *, std::function<void(GalleryButton<CButtonEx> &)>> states[] = {
        kButtonStates[0], kButtonStates[2], kButtonStates[1], {"strip-reloaded", [&strip](auto &b) {
                                                                   b.LoadBitmap(strip);
                                                               }}};
    for (const auto &[state, apply] : states) {
        GalleryButton<CButtonEx> b;
        b.LoadBitmap(strip);
        b.setBackground(CImage(stripes));
        b.setText(QStringLiteral("Install"));
        b.setFont(textFont(13));
        b.setDrawText(true);
        b.setTextMargin(10);
        b.setTextColors(palette::text, palette::text, palette::accent, palette::disabled);
        apply(b);
        g.shot(QStringLiteral("button-background-%1").arg(QLatin1String(state)), b);
    }
}

void rescaleButtons(Gallery &g)
{
    const CImageArray strip(buttonStrip(QSize(40, 20)));
    const std::pair<const char *, bool> states[] = {{"normal", true}, {"disabled", false}};
    for (const auto &[state, enabled] : states) {
        GalleryButton<CRescaleButton> b;
        b.resize(90, 28);
        b.LoadBitmap(strip);
        b.setText(QStringLiteral("Cancel"));
        b.setFont(textFont(13));
        b.setDrawText(true);
        b.setTextAlignment(CButtonEx::AlignCenter);
        b.setTextColors(palette::text, palette::text, palette::accent, palette::disabled);
        b.EnableWindow(enabled);
        g.shot(QStringLiteral("rescale-button-%1").arg(QLatin1String(state)), b);
    }
}

void statics(Gallery &g)
{
    const std::pair<const char *, Qt::Alignment> aligns[] = {
        {"left", Qt::AlignLeft}, {"centre", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
    for (const auto &[name, align] : aligns) {
        CStaticEx label;
        label.resize(220, 24);
        label.setFont(textFont(13));
        label.SetTextColor(&palette::accent);
        label.SetWindowText(QStringLiteral("Messages on the handset"));
        label.setAlignment(align | Qt::AlignVCenter);
        g.shot(QStringLiteral("static-transparent-%1").arg(QLatin1String(name)), label);
    }
    CStaticEx brushed;
    brushed.resize(220, 24);
    brushed.setFont(textFont(13, true));
    brushed.SetTextColor(&palette::secondary);
    brushed.SetBrushColor(QColor(224, 254, 179));
    brushed.SetWindowText(QStringLiteral("Contacts"));
    g.shot(QStringLiteral("static-brush"), brushed);

    CStaticEx pictured;
    pictured.resize(220, 24);
    pictured.setFont(textFont(13));
    const QColor white(Qt::white);
    pictured.SetTextColor(&white);
    pictured.SetWindowText(QStringLiteral("Over a picture"));
    pictured.setAlignment(Qt::AlignCenter);
    const QString background = g.out.filePath(QStringLiteral(".static-background.png"));
    QImage dark(220, 24, QImage::Format_RGB32);
    dark.fill(palette::accent);
    dark.save(background);
    pictured.LoadBitmap(background);
    QFile::remove(background);
    g.shot(QStringLiteral("static-picture"), pictured);
}

void progressBars(Gallery &g)
{
    for (int position : {0, 40, 100}) {
        CProgressCtrlEx bar;
        bar.resize(240, 20);
        bar.setRange(0, 100);
        bar.setTextVisible(true);
        bar.setBarColor(QColor(0, 0, 255));
        bar.SetTextFormat(QStringLiteral("%d%%"), 256);
        bar.setFont(textFont(12, true));
        bar.setValue(position);
        g.shot(QStringLiteral("progress-%1").arg(position), bar);
    }
}

template <typename Toggle>
void toggles(Gallery &g, const char *kind, bool round, const QString &label)
{
    const CImage strip(toggleStrip(16, round));
    const std::tuple<const char *, bool, bool, bool> states[] = {
        {"unchecked", false, false, true},           {"checked", true, false, true},
        {"unchecked-hover", false, true, true},      {"checked-hover", true, true, true},
        {"unchecked-disabled", false, false, false}, {"checked-disabled", true, false, false}};
    for (const auto &[state, checked, hover, enabled] : states) {
        Toggle t(label);
        t.setStrip(strip);
        t.setFont(textFont(13));
        t.setTextColors(palette::secondary);
        t.setChecked(checked);
        t.setEnabled(enabled);
        t.setAttribute(Qt::WA_UnderMouse, hover);
        t.resize(t.sizeHint());
        g.shot(QStringLiteral("%1-%2").arg(QLatin1String(kind), QLatin1String(state)), t);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin-gallery OUTDIR\n");
        return 2;
    }
    Gallery g;
    g.out = QDir(QString::fromLocal8Bit(argv[1]));
    if (!g.out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "skin-gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    textButtons(g);
    iconButtons(g);
    backgroundButtons(g);
    rescaleButtons(g);
    statics(g);
    progressBars(g);
    toggles<CRadioEx>(g, "radio", true, QStringLiteral("Handset memory"));
    toggles<CCheckEx>(g, "check", false, QStringLiteral("Repeat"));
    g.contactSheet();
    std::printf("skin-gallery: %d pictures written to %s\n", g.written, qPrintable(g.out.absolutePath()));
    return g.failed == 0 ? 0 : 1;
}
