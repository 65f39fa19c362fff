// A drop-down list the user can only pick from (no free text), showing 16
// rows when open.  setCurrentIndex(-1) leaves nothing picked.
#pragma once

#include <QComboBox>

namespace oramiq {

class PickList : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kVisibleRows = 16;

    explicit PickList(QWidget* parent = nullptr);
};

}  // namespace oramiq
