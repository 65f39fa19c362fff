/*
 * Carries one line of text from a later start to the copy already running. The later start calls
 * PassOn, which sends the line with Deliver and waits for the answer; the running copy calls
 * Listen, whose socket handler answers and gives the line to Receive. Until SetReceiver is called,
 * Receive keeps the lines in pending_. PassOn has to be tried before Listen, because Listen takes
 * a name still in use for a leftover and removes it.
 */
#include "platform_qt/running_copy.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <utility>

namespace oramiq {
namespace {

constexpr int kTimeoutMs = 2000;
constexpr int kStartingWaitMs = 5000;
constexpr qint64 kLongestRequest = 4096;  // a reference, not a document

// One attempt: true when a copy answered "ok".
bool Deliver(const QString& name, const QByteArray& request) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kTimeoutMs)) return false;
    socket.write(request);
    if (!socket.waitForBytesWritten(kTimeoutMs)) return false;
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    // The answer may arrive in pieces, so they are joined until the line feed is there.
    while (!answer.contains('\n') && clock.elapsed() < kTimeoutMs) {
        if (!socket.waitForReadyRead(kTimeoutMs)) break;
        answer += socket.readAll();
    }
    return answer.startsWith("ok\n");
}

}  // namespace

RunningCopy::RunningCopy(QString name, QObject* parent)
    : QObject(parent), name_(name.isEmpty() ? RunningCopySocketName() : std::move(name)) {}

RunningCopy::~RunningCopy() = default;

bool RunningCopy::PassOn(const QString& reference) {
    QString line = reference;
    // A line break inside the reference would end the one-line request early.
    line.replace('\n', ' ').replace('\r', ' ');
    // At most 4095 bytes and the line feed, so a full request still ends within the 4096 the
    // listener puts up with.
    const QByteArray request = line.toUtf8().left(kLongestRequest - 1) + '\n';
    AllowRunningCopyToComeForward();
    if (Deliver(name_, request)) return true;
    if (!AnotherCopyMayBeStarting()) return false;
    QElapsedTimer clock;
    clock.start();
    // This bounds when an attempt may begin; the last one can end later.
    while (clock.elapsed() < kStartingWaitMs) {
        QThread::msleep(100);
        if (Deliver(name_, request)) return true;
    }
    return false;
}

bool RunningCopy::Listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        if (server_->serverError() != QAbstractSocket::AddressInUseError) return false;
        // Left behind by a copy that did not end cleanly (it would have
        // answered the start's PassOn otherwise).
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() >= kLongestRequest) socket->abort();
                    return;
                }
                const QString reference = QString::fromUtf8(socket->readLine(kLongestRequest)).trimmed();
                // Answered before Receive, so that the other start does not wait for the
                // receiver's work.
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
                Receive(reference);
            });
        }
    });
    return true;
}

void RunningCopy::SetReceiver(std::function<void(const QString&)> receiver) {
    receiver_ = std::move(receiver);
    // Taken out first, so the loop runs over a list that calls cannot change.
    const QList<QString> waiting = std::exchange(pending_, {});
    for (const QString& reference : waiting) receiver_(reference);
}

void RunningCopy::Receive(const QString& reference) {
    if (receiver_)
        receiver_(reference);
    else
        pending_.push_back(reference);
}

}  // namespace oramiq
