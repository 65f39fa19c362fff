#include "ui/components/app_title.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <utility>

#include "app/message_breaks.h"
#include "ui/components/screen_placement.h"

namespace oramiq {

namespace {

QString& Title() {
    static QString title;
    return title;
}

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

// The text as the box shows it: the hyphens of commands, options and ranges
// do not break (a line broken inside "--from-text" reads as two words).
QString Unbroken(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QString shown;
    qsizetype from = 0;
    for (std::size_t at :
         HyphensInsideWords(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
        const auto hyphen = static_cast<qsizetype>(at);
        shown += QString::fromUtf8(utf8.mid(from, hyphen - from));
        shown += QChar(0x2011);  // non-breaking hyphen
        from = hyphen + 1;
    }
    return shown + QString::fromUtf8(utf8.mid(from));
}

// Copies the message as written, with its plain hyphens.
class WrittenMessageBox : public QMessageBox {
public:
    WrittenMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(icon, title, Unbroken(text), QMessageBox::Ok, parent), written_(text) {}

protected:
    void showEvent(QShowEvent* event) override {
        // The box takes its final size as it is shown, after it was placed
        // over its window: placed for that size, it may stand off the screen.
        QMessageBox::showEvent(event);
        KeepOnScreen(*this);
    }

    void keyPressEvent(QKeyEvent* event) override {
        QMessageBox::keyPressEvent(event);
        if (!event->matches(QKeySequence::Copy)) return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString copied = clipboard->text();
        clipboard->setText(copied.contains(text()) ? QString(copied).replace(text(), written_) : written_);
    }

private:
    QString written_;
};

void Show(QWidget* parent, const QString& text, bool isError) {
    if (Hook()) {
        Hook()(ApplicationTitle(), text, isError);
        return;
    }
    WrittenMessageBox box(isError ? QMessageBox::Critical : QMessageBox::NoIcon, ApplicationTitle(), text, parent);
    box.exec();
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

QString ApplicationTitle() { return Title(); }

void ShowMessage(QWidget* parent, const QString& text) { Show(parent, text, false); }

void ShowError(QWidget* parent, const QString& text) { Show(parent, text, true); }

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

}  // namespace oramiq
