#pragma once

#include <QColor>
#include <QProgressBar>

namespace talvane::skinkit {

// A progress bar drawn as a bar in a set colour with a text made from a format and the position,
// for example "%d%%" showing "40%". The text flag is the bar's textVisible setting.
class CProgressCtrlEx : public QProgressBar
{
    Q_OBJECT

public:
    explicit CProgressCtrlEx(QWidget *parent = nullptr);
    ~CProgressCtrlEx() override;

    // A format with one integer placeholder %d (%% is a percent sign). The draw flags are kept for
    // the owner; the text is always drawn centred on one line.
    void SetTextFormat(const QString &format, unsigned drawFlags);
    void setBarColor(const QColor &colour);
    QColor barColor() const { return m_barColor; }
    unsigned drawFlags() const { return m_drawFlags; }

    // The text for the present position.
    QString text() const override;
    // The format applied to one position; any % other than %d and %% stands as written.
    static QString formatPosition(const QString &format, int position);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_format = QStringLiteral("%d%%");
    unsigned m_drawFlags = 0;
    QColor m_barColor{0, 0, 255};
};

} // namespace talvane::skinkit
