// A number field with up and down arrows for the chapter and the two verses:
// a whole number from a minimum to 500, shown as text the user may type over.
#pragma once

#include <QAbstractSpinBox>

#include "engine/window/spin_edit_model.h"

namespace oramiq {

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // The value as the field shows it.  An empty field, or text that is not
    // a number, reads as the minimum; a typed number is clamped.  Either way
    // the text is rewritten to the value read, so this is not const.
    int value();

    // Clamped to [minimum, maximum]; the text shows the new value.
    void setValue(int value);

    int minimum() const { return model_->Minimum(); }
    int maximum() const { return model_->Maximum(); }

    // Takes effect only when it differs from the current minimum and lies
    // below the maximum; a value below it rises to it.
    void setMinimum(int minimum);

    // The value held right now, without reading the text.
    int heldValue() const { return model_->Value(); }

    // Shows and edits `model`, which is owned elsewhere and outlives the
    // field, in place of a number of its own.
    void showModel(SpinEditModel& model);

    // Shows the model's value after it was changed elsewhere.
    void refresh() { ShowValue(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(int value);
    // Enter typed in the field, after the field took in what was typed.
    void returnPressed();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void TextEdited(const QString& text);
    // Reads the text into the value and writes the value back into the text.
    void Commit();
    void ShowValue();
    // Sets the number at the middle of its field by the height of a line of
    // the font (see the definition).
    void PlaceText();

    SpinEditModel ownModel_;
    SpinEditModel* model_ = &ownModel_;
};

}  // namespace oramiq
