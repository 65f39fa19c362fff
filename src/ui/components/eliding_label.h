// A label whose text, when wider than the label, ends in "…" where it is cut
// rather than running past the label's edge.  text() stays the whole text.
#pragma once

#include <QLabel>

namespace oramiq {

class ElidingLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ ShownText)

public:
    explicit ElidingLabel(const QString& text, QWidget* parent = nullptr);

    // What the label draws: the whole text, or its beginning and "…".
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace oramiq
