#include "ui/components/app_title.h"

#include <QMessageBox>
#include <utility>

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

void Show(QWidget* parent, const QString& text, bool isError) {
    if (Hook()) {
        Hook()(ApplicationTitle(), text, isError);
        return;
    }
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

QString ApplicationTitle() { return Title(); }

void ShowMessage(QWidget* parent, const QString& text) { Show(parent, text, false); }

void ShowError(QWidget* parent, const QString& text) { Show(parent, text, true); }

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

}  // namespace oramiq
