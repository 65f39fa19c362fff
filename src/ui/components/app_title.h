// The application title (the caption of the program's message boxes) and the
// two kinds of message box the program shows.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace oramiq {

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();  // empty until set

// A plain message with an OK button and no icon.
void ShowMessage(QWidget* parent, const QString& text);
// The standard error box: the error icon and an OK button.
void ShowError(QWidget* parent, const QString& text);

// When set, called instead of showing a box (tests use it); an empty
// function shows boxes again.
using MessageBoxHook = std::function<void(const QString& caption, const QString& text, bool isError)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace oramiq
