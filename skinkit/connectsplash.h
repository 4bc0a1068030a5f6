#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace talvane::skinkit {

// What the screen shows while a program reaches the handset at start-up, before any other window
// exists: a small frameless window with a picture and the program's title. Reaching the handset
// can take seconds when none answers; StartUpWait puts it up and takes it down.
class ConnectSplash : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QColor background;
        QColor border;
        QColor text;
    };

    // picture: a file; one larger than its place is scaled down, a missing one leaves it empty.
    ConnectSplash(const QString &title, const QString &picture, const Look &look, QWidget *parent = nullptr);

    // Shows the window and waits (briefly) until it is on the screen, since the program blocks
    // right after.
    void showNow();

    static constexpr QSize kSize{300, 96};
    static constexpr int kPicture = 55;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    Look m_look;
};

} // namespace talvane::skinkit
