#pragma once

#include "setupdeck/core/panelconfig.h"

#include <QProcess>
#include <QStringDecoder>
#include <QWidget>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvane::setupdeck {

// An installer of the disc run by the setup panel, and the window that shows it where it finds no
// terminal of the desktop's: what it writes (standard output and error, as it comes, questions
// included) and a line to answer it on its standard input. The window appears with the installer's
// first output, so an installer that opens a terminal window of its own (and writes nothing here)
// shows none. Closing the window while the installer runs ends its input, which it takes as no
// answer; the window goes once the installer has ended.
class CInstallerWindow : public QWidget
{
    Q_OBJECT

public:
    // A window of `parent` (the panel, so that the panel's modality does not block it).
    CInstallerWindow(const QString &program, const QString &title, const OutputTexts &texts,
                     QWidget *parent = nullptr);
    ~CInstallerWindow() override;

    // Starts the installer with no arguments. False (and the window deletes itself) when it cannot
    // be run.
    bool start();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    QString transcript() const;
    QLineEdit *answerLine() const { return m_answer; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *closeButton() const { return m_close; }
    QLabel *statusLine() const { return m_status; }

signals:
    void installerFinished(int exitCode);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void OnOutput();
    void OnSend();
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void append(const QString &text);

    QProcess m_process;
    OutputTexts m_texts;
    QStringDecoder m_decoder{QStringConverter::Utf8};
    QPlainTextEdit *m_output = nullptr;
    QLineEdit *m_answer = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_status = nullptr;
    bool m_closeWhenDone = false;
};

} // namespace talvane::setupdeck
