// The socket between a later start and the running copy, each on its own
// thread as they would be in two processes.
#include "platform_qt/running_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

namespace oramiq {
namespace {

// The running copy, answering on a thread of its own.
class RunningElsewhere {
public:
    // The thread has to run before the blocking call, which waits for that thread's event loop to
    // carry out the lambda. Listen is called there so that the copy's socket work belongs to that
    // thread. With receiving false, no receiver is set yet.
    explicit RunningElsewhere(const QString& name, bool receiving = true) {
        thread_.start();
        copy_ = new RunningCopy(name);
        copy_->moveToThread(&thread_);
        QMetaObject::invokeMethod(
            copy_,
            [this, receiving] {
                listening_ = copy_->Listen();
                if (receiving) Receive();
            },
            Qt::BlockingQueuedConnection);
    }
    // The copy is deleted on its own thread while the event loop still runs; after quit the
    // blocking call would never return. It also goes before the list and the mutex that its
    // receiver uses.
    ~RunningElsewhere() {
        QMetaObject::invokeMethod(
            copy_, [this] { delete copy_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    void Receive() {
        // The receiver runs on the copy's thread while the test reads the list from its own, hence
        // the lock here and in Received.
        copy_->SetReceiver([this](const QString& reference) {
            QMutexLocker lock(&mutex_);
            received_ << reference;
        });
    }
    void ReceiveFromNow() {
        QMetaObject::invokeMethod(
            copy_, [this] { Receive(); }, Qt::BlockingQueuedConnection);
    }
    QStringList Received() {
        QMutexLocker lock(&mutex_);
        return received_;
    }
    // Needs no lock: it is written during the constructor's blocking call and not changed
    // afterwards.
    bool listening() const { return listening_; }

private:
    QThread thread_;
    RunningCopy* copy_ = nullptr;
    bool listening_ = false;
    QMutex mutex_;
    QStringList received_;
};

}  // namespace

class RunningCopyTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void aStartWithoutARunningCopyGoesOn() {
        RunningCopy start(SocketName());
        // With nobody listening PassOn returns false, which tells a start to go on and become the
        // running copy itself.
        QVERIFY(!start.PassOn(QStringLiteral("Ин 3:16")));
        QVERIFY(start.Listen());
    }

    void aLaterStartHandsItsReferenceOver() {
        RunningElsewhere running(SocketName());
        QVERIFY(running.listening());
        RunningCopy later(SocketName());
        QVERIFY(later.PassOn(QStringLiteral("Ин 3:16")));
        // An empty reference is a request too, and it reaches the receiver as an empty string.
        QVERIFY(later.PassOn(QString()));
        QVERIFY(later.PassOn(QStringLiteral("1Кор\n13:4")));  // one line, whatever it is given
        // The answer goes out before the request is acted on.
        QTRY_COMPARE(running.Received(),
                     (QStringList{QStringLiteral("Ин 3:16"), QString(), QStringLiteral("1Кор 13:4")}));
    }

    void requestsBeforeTheWindowIsReadyWait() {
        RunningElsewhere running(SocketName(), false);
        RunningCopy later(SocketName());
        QVERIFY(later.PassOn(QStringLiteral("Быт 1:1")));
        // Gives a request delivered too early the time to show itself; without the wait the next
        // check could pass by chance.
        QTest::qWait(50);
        QVERIFY(running.Received().isEmpty());
        running.ReceiveFromNow();
        // Compared at once, without waiting: requests held back must be handed over before
        // SetReceiver returns.
        QCOMPARE(running.Received(), QStringList{QStringLiteral("Быт 1:1")});
    }

    void aSocketLeftByACopyThatDiedIsTakenOver() {
        // An ordinary empty file stands in for the socket left behind. It must neither pass for a
        // running copy nor keep Listen from taking the name.
        QFile left(SocketName());
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        RunningCopy start(SocketName());
        QVERIFY(!start.PassOn(QString()));
        QVERIFY(start.Listen());
    }

#ifdef _WIN32
    // A named pipe, one for each session and user: no file, no folder.
    void theUsersOwnPipeIsNamedForTheirSessionAndThem() {
        const QString name = RunningCopySocketName();
        // The name is checked by its parts, since the session and the user differ between
        // machines.
        QVERIFY2(name.startsWith(QStringLiteral("Oramiq-")), qPrintable(name));
        QVERIFY2(!name.contains('\\') && !name.contains('/'), qPrintable(name));
        const QString user = qEnvironmentVariable("USERNAME");
        QVERIFY(!user.isEmpty());
        QVERIFY2(name.endsWith('-' + user, Qt::CaseInsensitive), qPrintable(name));
        QCOMPARE(RunningCopy().Name(), name);
    }
#else
    void theUsersOwnSocketLiesInTheirPrivateFolder() {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QVERIFY(!runtime.isEmpty());
        QCOMPARE(RunningCopySocketName(), QDir(runtime).filePath("oramiq.socket"));
        QCOMPARE(RunningCopy().Name(), RunningCopySocketName());
    }
#endif

private:
    // Named after the running test function, so that tests sharing the one folder do not meet on
    // the same socket.
    QString SocketName() const { return dir_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".socket"); }

    QTemporaryDir dir_;
};

}  // namespace oramiq

// Starts a QCoreApplication without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(oramiq::RunningCopyTest)
#include "running_copy_test.moc"
