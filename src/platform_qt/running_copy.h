// One running copy per user session.  A later start hands what it was asked
// (a reference to look up, or nothing) to the copy already running and ends;
// the running copy then brings its window forward.  A local socket carries
// the request (a Unix-domain socket in the user's private runtime folder, a
// named pipe on Windows), one line of UTF-8 answered by "ok".
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace oramiq {

class RunningCopy : public QObject {
    Q_OBJECT

public:
    // `name`: the socket's name; empty for this user's own (tests give their
    // own).
    explicit RunningCopy(QString name = {}, QObject* parent = nullptr);
    ~RunningCopy() override;

    // Hands `reference` (empty: only show the window) to the copy that runs;
    // true when that copy took it.  A copy that is still starting is waited
    // for briefly.
    bool PassOn(const QString& reference);

    // Answers later starts from now on; false when no socket could be set up
    // (the program then runs without the check).
    bool Listen();

    // Where requests go; those that came before it was set are handed over
    // at once, in order.
    void SetReceiver(std::function<void(const QString& reference)> receiver);

    const QString& Name() const { return name_; }

private:
    void Receive(const QString& reference);

    QString name_;
    QLocalServer* server_ = nullptr;
    std::function<void(const QString&)> receiver_;
    QList<QString> pending_;
};

// ---- Per platform ----

// The socket's name for this user and session.
QString RunningCopySocketName();

// True when another copy holds the start-up mutex, so a copy whose socket
// does not answer yet may still be starting.
bool AnotherCopyMayBeStarting();

// Lets the running copy put its window in front of this one's (Windows keeps
// the foreground for the program the user started last).
void AllowRunningCopyToComeForward();

}  // namespace oramiq
