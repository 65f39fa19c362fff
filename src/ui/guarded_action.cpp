#include "ui/guarded_action.h"

#include <QString>
#include <exception>

#include "ui/components/app_title.h"

namespace oramiq {

void RunGuarded(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ShowError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(parent, "Непредвиденная ошибка");
    }
}

}  // namespace oramiq
