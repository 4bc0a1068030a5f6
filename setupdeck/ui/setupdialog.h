#pragma once

#include "setupdeck/core/panelconfig.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/cimage.h"

#include <QDialog>
#include <QIcon>
#include <array>

class QMenu;

namespace talvane::setupdeck {

class CInstallerWindow;

// The setup panel: a frameless window showing the background picture of Autorun.inf under four
// skinned buttons. Buttons 1 to 3 start their installers (disabled when the installer is not on the
// disc), each with a window of its own for an installer that finds no terminal; button 4 and Escape
// close the panel. The context menu holds the about box.
class SetupDialog : public QDialog
{
    Q_OBJECT

public:
    // The window's size and the buttons' places where Autorun.inf gives none.
    static constexpr QSize kTemplateSize{400, 300};
    static const std::array<QRect, 4> kTemplatePlaces;

    // programDir: the folder of Autorun.inf, with its trailing '/'.
    SetupDialog(const QString &programDir, const QByteArray &languageSuffix, QWidget *parent = nullptr);
    ~SetupDialog() override;

    // Button n, 1 to 4.
    skinkit::CButtonEx *button(int n) const;
    const skinkit::CImage &background() const { return m_background; }
    const PanelConfig &config() const { return m_config; }
    // The window's context menu ("About SetupDeck").
    QMenu *systemMenu() const { return m_systemMenu; }

signals:
    // An installer has been started; its window shows it when it finds no terminal.
    void installerStarted(CInstallerWindow *window);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Configure();
    void OnInstall(int n);
    void OnAbout();

    PanelConfig m_config;
    skinkit::CImage m_background;
    QIcon m_icon;
    std::array<skinkit::CButtonEx *, 4> m_buttons{};
    QMenu *m_systemMenu = nullptr;
};

} // namespace talvane::setupdeck
