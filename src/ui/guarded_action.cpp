/*
 * Runs one handler and turns an exception escaping it into an error box, worded by FailureText for
 * a std::exception and in general terms otherwise.
 */
#include "ui/guarded_action.h"
#include "ui/failure_text.h"

#include <QCoreApplication>
#include <QString>
#include <exception>

#include "ui/components/app_title.h"

namespace oramiq {

void RunGuarded(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ShowError(parent, FailureText(e));
    } catch (...) {
        ShowError(parent, QCoreApplication::translate("Messages", "Непредвиденная ошибка"));
    }
}

}  // namespace oramiq
