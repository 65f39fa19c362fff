#include "ui/components/spin_edit.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include "texts/integer_text.h"

namespace oramiq {

namespace {

bool AllDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // We interpret the text ourselves: typing updates the value at once,
    // leaving the field (or Enter) tidies the text.
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    ShowValue();
    connect(lineEdit(), &QLineEdit::textEdited, this, &SpinEdit::TextEdited);
    // Sent when the field loses the focus and on Enter.
    connect(this, &QAbstractSpinBox::editingFinished, this, &SpinEdit::Commit);
    PlaceText();
}

int SpinEdit::value() {
    Commit();
    return model_->Value();
}

void SpinEdit::setValue(int value) {
    const bool changed = model_->SetValue(value);
    ShowValue();
    if (changed) emit valueChanged(model_->Value());
}

void SpinEdit::setMinimum(int minimum) {
    const bool changed = model_->SetMinimum(minimum);
    if (changed) {
        ShowValue();
        emit valueChanged(model_->Value());
    }
}

void SpinEdit::showModel(SpinEditModel& model) {
    model_ = &model;
    ShowValue();
}

void SpinEdit::stepBy(int steps) {
    Commit();
    const long long target = static_cast<long long>(model_->Value()) + steps;
    const int bounded = static_cast<int>(std::clamp<long long>(target, model_->Minimum(), model_->Maximum()));
    setValue(bounded);
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (isReadOnly()) return enabled;
    if (model_->Value() > model_->Minimum()) enabled |= StepDownEnabled;
    if (model_->Value() < model_->Maximum()) enabled |= StepUpEnabled;
    return enabled;
}

QValidator::State SpinEdit::validate(QString& input, int& /*pos*/) const {
    if (!AllDigits(input)) return QValidator::Invalid;
    // An empty field is allowed while the user types; it reads as the minimum.
    return input.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
}

void SpinEdit::fixup(QString& /*input*/) const {}

QSize SpinEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(QString::number(model_->Maximum()) + u' ');
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    const QSize content(textWidth + 4, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, content, this);
}

QSize SpinEdit::minimumSizeHint() const { return sizeHint(); }

void SpinEdit::TextEdited(const QString& text) {
    // A whole number typed so far becomes the value at once; the text itself
    // is left alone until the user leaves the field.
    const std::string ascii = text.toStdString();
    if (text.isEmpty() || !ParseDigits(ascii)) return;
    if (model_->SetFromText(ascii)) emit valueChanged(model_->Value());
}

void SpinEdit::Commit() {
    const bool changed = model_->SetFromText(lineEdit()->text().toStdString());
    ShowValue();
    if (changed) emit valueChanged(model_->Value());
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
    QAbstractSpinBox::resizeEvent(event);
    PlaceText();
}

void SpinEdit::changeEvent(QEvent* event) {
    QAbstractSpinBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) PlaceText();
}

void SpinEdit::PlaceText() {
    // A line edit centres its text by the height of the text's own bounding
    // box.  On Windows (DirectWrite, as wine has it) that box comes out far
    // too tall for a run of digits, and in a field as low as the window's
    // the centred number was drawn above the field, out of sight.  Set at the
    // top and lowered by half the room a line of the font leaves, the number
    // stands where centring would put it, whatever the box says.
    QLineEdit* field = lineEdit();
    const int room = field->height() - field->fontMetrics().height();
    const int top = std::max(0, room / 2 - 1);  // the line edit adds a margin of 1 above
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (field->textMargins().top() != top) field->setTextMargins(0, top, 0, 0);
}

void SpinEdit::ShowValue() {
    const QString text = QString::number(model_->Value());
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QAbstractSpinBox::keyPressEvent(event);
    if (enter) emit returnPressed();
}

}  // namespace oramiq
