#pragma once

#include "hub/core/clistenerlist.h"
#include "hub/core/paneldescription.h"

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;

namespace talvane::skinkit {
class CButtonEx;
class CStaticEx;
class TextTable;
} // namespace talvane::skinkit

namespace talvane::hub {

// One of the hub's two skinned surfaces (the system bar, the task panel): a background with
// pictures, a message line, a title line, free texts and up to sixteen image buttons with captions,
// all laid out from a panel description file and its skin layout file. Resting the mouse on a
// button shows its description in the message line; a click tells the listeners its launch name.
// The task panel also holds the model selector; pressing on the system bar's surface moves the
// main window.
class CSkinPanel : public QWidget
{
    Q_OBJECT

public:
    // `panelId` is the panel's resource number: kTaskPanelId or kSystemBarId; `texts`, kept by
    // reference, gives the texts the description names by number.
    CSkinPanel(int panelId, const skinkit::TextTable &texts, QWidget *parent = nullptr);
    ~CSkinPanel() override;

    // Lays the panel out from the description file of that name in the program directory. 1 when
    // the file could be opened (whatever it held), 0 otherwise; the panel then stays as it was.
    int loadPanel(const QString &fileName);

    void addListener(PanelListener *listener) { m_listeners.add(listener); }
    void removeListener(PanelListener *listener) { m_listeners.remove(listener); }

    int panelId() const { return m_panelId; }
    const PanelDescription &description() const { return m_description; }

    // The controls, for the window that owns the panel (nullptr where there is none).
    skinkit::CButtonEx *button(int index) const;
    skinkit::CStaticEx *caption(int index) const;
    skinkit::CStaticEx *text(int index) const;
    skinkit::CStaticEx *messageLine() const { return m_message; }
    skinkit::CStaticEx *titleLine() const { return m_title; }
    QComboBox *modelSelector() const { return m_selector; }
    const QImage &backBuffer() const { return m_backBuffer; }

    // Control ids, as the panel numbers its children.
    static constexpr int kMessageId = 16000;
    static constexpr int kTitleId = 16001;
    static constexpr int kFirstControlId = 16002;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct ButtonControls
    {
        skinkit::CButtonEx *button = nullptr;
        skinkit::CStaticEx *caption = nullptr;
    };

    void createModelSelector();
    void applyRecords();
    void redrawBackBuffer();
    skinkit::CStaticEx *makeStatic(int id);
    void styleStatic(skinkit::CStaticEx *label, const skinkit::FontSpec &font);
    void showMessageText(int textId);
    void buttonClicked(int index);

    int m_panelId;
    const skinkit::TextTable &m_textTable;
    PanelDescription m_description;
    CListenerList m_listeners;
    QImage m_background;
    std::vector<QImage> m_pictures;
    QImage m_backBuffer;
    skinkit::CStaticEx *m_message = nullptr;
    skinkit::CStaticEx *m_title = nullptr;
    std::vector<skinkit::CStaticEx *> m_texts;
    std::vector<ButtonControls> m_buttons;
    QComboBox *m_selector = nullptr;
    // Where the system bar was grabbed, from the window's corner, while the panel moves the window
    // itself (the window system offers no move of its own); nothing otherwise.
    std::optional<QPoint> m_grab;
};

} // namespace talvane::hub
