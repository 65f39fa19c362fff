/*
 * Paints a picture as a button and turns mouse, keyboard and screen reader presses into the same
 * two signals. A mouse press is remembered per button in pressed_, and the matching release emits
 * only if that press was remembered and the pointer is still inside. Space, Enter and the
 * accessible press action bypass this bookkeeping and go straight to Activate. The accessible
 * interface keeps no state of its own: it asks the widget at each query, so SetChecked only has to
 * announce that something changed.
 */
#include "ui/components/image_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace oramiq {
namespace {

// What screen readers are told of an image button: a push button, or a
// check box when it has a checked state, that can be pressed.
class AccessibleImageButton : public QAccessibleWidget {
public:
    explicit AccessibleImageButton(ImageButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override {
        return static_cast<const ImageButton*>(widget())->Checkable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* button = static_cast<const ImageButton*>(widget());
        if (button->Checkable()) {
            state.checkable = true;
            state.checked = button->Checked();
        }
        return state;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            static_cast<ImageButton*>(widget())->Activate();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* ImageButtonInterface(const QString& key, QObject* object) {
    // Qt tries the class names of an object's hierarchy in turn; a null answer leaves the others
    // to the remaining factories.
    if (key != QLatin1String(ImageButton::staticMetaObject.className())) return nullptr;
    auto* button = qobject_cast<ImageButton*>(object);
    return button != nullptr ? new AccessibleImageButton(button) : nullptr;
}

}  // namespace

// A child widget without a background of its own shows its parent through
// the parts of the picture that are transparent.
ImageButton::ImageButton(QWidget* parent) : QWidget(parent) {
    // A function-local static is initialised once, so the factory is installed once however many
    // buttons are made.
    static const bool accessible = [] {
        QAccessible::installFactory(ImageButtonInterface);
        return true;
    }();
    (void)accessible;
}

void ImageButton::SetChecked(bool checked) {
    // Set before the early return, so SetChecked(false) on a new button already makes it a check
    // box, though no event is sent.
    checkable_ = true;
    if (checked == checked_) return;
    checked_ = checked;
    QAccessible::State changed;
    // The event's state marks which flags changed, not their new values, so this is true for
    // unticking too; the new value comes from state().
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ImageButton::Activate() {
    emit released(Qt::LeftButton);
    emit clicked();
}

ImageButton::ImageButton(const QPixmap& pixmap, QWidget* parent) : ImageButton(parent) { SetPixmap(pixmap); }

void ImageButton::SetPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    // A stretched button keeps the size its owner or layout gave it.
    if (!stretch_) resize(PictureSize());
    updateGeometry();
    update();
}

void ImageButton::SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    if (!stretch_) resize(PictureSize());
    update();
}

// The device pixel ratio is divided out: a 64x64 pixmap with ratio 2 gives 32x32.
QSize ImageButton::PictureSize() const { return pixmap_.deviceIndependentSize().toSize(); }

QSize ImageButton::sizeHint() const { return stretch_ ? QWidget::sizeHint() : PictureSize(); }

void ImageButton::paintEvent(QPaintEvent* /*event*/) {
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
    if (stretch_) {
        painter.drawPixmap(rect(), pixmap_);
    } else {
        painter.drawPixmap(QPoint(0, 0), pixmap_);
    }
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            // A held key repeats; the repeats are accepted but ignored, so one press activates
            // once.
            if (!event->isAutoRepeat()) Activate();
            return;
        default: QWidget::keyPressEvent(event);
    }
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    pressed_ |= event->button();
    event->accept();
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    const bool wasPressed = pressed_.testFlag(button);
    // Cleared even when the release falls outside, so a press dragged off the button cannot pair
    // with a later release.
    pressed_ &= ~Qt::MouseButtons(button);
    event->accept();
    if (!wasPressed || !rect().contains(event->position().toPoint())) return;
    emit released(button);
    if (button == Qt::LeftButton) emit clicked();
}

}  // namespace oramiq
