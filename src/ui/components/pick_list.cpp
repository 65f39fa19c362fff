#include "ui/components/pick_list.h"

#include <QStyle>
#include <QStyleOptionComboBox>

namespace oramiq {

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(kVisibleRows);
    setInsertPolicy(QComboBox::NoInsert);
    // Some styles open the list as a menu around the current entry and ignore
    // the row count; ask for the plain drop-down list instead.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this)) {
        setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    }
}

}  // namespace oramiq
