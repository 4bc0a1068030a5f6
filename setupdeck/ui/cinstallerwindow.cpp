#include "setupdeck/ui/cinstallerwindow.h"

#include "setupdeck/core/logging.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace talvane::setupdeck {

CInstallerWindow::CInstallerWindow(const QString &program, const QString &title, const OutputTexts &texts,
                                   QWidget *parent)
    : QWidget(parent, Qt::Window), m_texts(texts)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(QStringLiteral("output"));
    m_output->setReadOnly(true);
    m_output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_output->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_status = new QLabel(m_texts.running, this);
    m_status->setObjectName(QStringLiteral("status"));
    auto *prompt = new QLabel(m_texts.answer, this);
    m_answer = new QLineEdit(this);
    m_answer->setObjectName(QStringLiteral("answer"));
    prompt->setBuddy(m_answer);
    m_send = new QPushButton(m_texts.send, this);
    m_send->setObjectName(QStringLiteral("send"));
    m_close = new QPushButton(m_texts.close, this);
    m_close->setObjectName(QStringLiteral("close"));

    auto *row = new QHBoxLayout;
    row->addWidget(prompt);
    row->addWidget(m_answer, 1);
    row->addWidget(m_send);
    row->addSpacing(16);
    row->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_output, 1);
    layout->addWidget(m_status);
    layout->addLayout(row);

    // Room for 100 columns and 24 lines of the installer's text.
    const QFontMetrics metrics(m_output->font());
    m_output->setMinimumSize(metrics.horizontalAdvance(QString(100, QLatin1Char('m'))) +
                                 int(2 * m_output->document()->documentMargin()) +
                                 2 * m_output->frameWidth() +
                                 m_output->verticalScrollBar()->sizeHint().width(),
                             metrics.lineSpacing() * 24);

    connect(m_answer, &QLineEdit::returnPressed, this, &CInstallerWindow::OnSend);
    connect(m_send, &QPushButton::clicked, this, &CInstallerWindow::OnSend);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    m_process.setProgram(program);
    m_process.setWorkingDirectory(QFileInfo(program).absolutePath());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &CInstallerWindow::OnOutput);
    connect(&m_process, &QProcess::finished, this, &CInstallerWindow::OnFinished);
}

CInstallerWindow::~CInstallerWindow()
{
    // Ends with the panel: an installer still running sees the end of its input first.
    disconnect(&m_process, nullptr, this, nullptr);
    if (isRunning()) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.terminate();
            m_process.waitForFinished(1000);
        }
    }
}

bool CInstallerWindow::start()
{
    m_process.start();
    if (!m_process.waitForStarted()) {
        qCWarning(lcSetupDeck) << "cannot start the installer" << m_process.program()
                               << m_process.errorString();
        deleteLater();
        return false;
    }
    return true;
}

QString CInstallerWindow::transcript() const
{
    return m_output->toPlainText();
}

void CInstallerWindow::append(const QString &text)
{
    QTextCursor end(m_output->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
}

void CInstallerWindow::OnOutput()
{
    const QString text = m_decoder(m_process.readAllStandardOutput());
    if (text.isEmpty())
        return;
    append(text);
    if (!isVisible()) {
        // Over the panel that started it.
        if (const QWidget *panel = parentWidget()) {
            adjustSize();
            move(panel->frameGeometry().center() - rect().center());
        }
        show();
        raise();
        activateWindow();
        m_answer->setFocus();
    }
}

void CInstallerWindow::OnSend()
{
    if (!isRunning())
        return;
    const QString answer = m_answer->text();
    // The installer reads from a pipe, which echoes nothing: the answer is shown as a terminal would.
    append(answer + QLatin1Char('\n'));
    m_process.write(answer.toUtf8() + '\n');
    m_answer->clear();
}

void CInstallerWindow::OnFinished(int exitCode, QProcess::ExitStatus status)
{
    OnOutput();
    const bool failed = status != QProcess::NormalExit || exitCode != 0;
    m_status->setText(failed ? m_texts.failed : m_texts.finished);
    m_answer->setEnabled(false);
    m_send->setEnabled(false);
    m_close->setDefault(true);
    m_close->setFocus();
    emit installerFinished(status == QProcess::NormalExit ? exitCode : -1);
    // Nothing was shown (a terminal window of its own took it, or it said nothing): nothing to keep.
    if (!isVisible() || m_closeWhenDone)
        close();
}

void CInstallerWindow::closeEvent(QCloseEvent *event)
{
    if (!isRunning()) {
        event->accept();
        return;
    }
    // No more answers: the installer takes that as no and ends; the window goes with it.
    m_closeWhenDone = true;
    m_process.closeWriteChannel();
    m_answer->setEnabled(false);
    m_send->setEnabled(false);
    m_status->setText(m_texts.waiting);
    event->ignore();
}

} // namespace talvane::setupdeck
