// The main window's own chrome in place of a system frame: the drag by the
// header, the roll-up to the header, the pin that keeps the window on top,
// the resize grip, the close image, and the window's placement saved.
#pragma once

#include <QObject>
#include <QPoint>

class QLabel;
class QLineEdit;
class QWidget;

namespace oramiq {

class AnchoredLayout;
class BitmapFill;
class HitList;
class ImageButton;
class PickList;
class RichTextPane;
class SpinEdit;
struct ProgramWide;

class WindowChrome : public QObject {
    Q_OBJECT

public:
    // The controls of the chrome, and those a roll-up hides or shortens.
    struct Controls {
        AnchoredLayout* Layout;
        BitmapFill* HeaderStrip;
        QLabel* Head;
        ImageButton* RollUpImg;
        ImageButton* OnTopPressed;
        ImageButton* CloseImg;
        QWidget* ResizeGrip;
        PickList* Book;
        SpinEdit* Chapter;
        SpinEdit* Verse1;
        SpinEdit* Verse2;
        QLineEdit* Ref;
        RichTextPane* Script;
        HitList* FoundList;
        ImageButton* VersionLeft;
        ImageButton* VersionRight;
        ImageButton* VersionCenter;
        QLabel* VersionLabel;
        ImageButton* ConfigImg;
        ImageButton* HelpImg;
    };

    WindowChrome(QWidget& window, const Controls& controls, ProgramWide& program);

    // Rolls the window up to its header, or unrolls it (a double click on
    // the header, the roll-up image, start-up).
    void ToggleRollUp();
    // The pin: on top of all windows, or not.
    void ToggleStayOnTop();
    bool StayOnTop() const;
    void SetStayOnTop(bool onTop);
    // The close image: saves the options and the placement, then asks to end
    // the program.  A save that fails shows its error and ends nothing.
    void SaveAndEnd();
    // Writes the window's placement; false when the file could not be written.
    bool SaveWindowPlacement();
    void ApplyMinimumSize(bool rolledUp);

    // Whether the window is rolled up to its header, and a drag of the
    // resize grip under way.
    bool IsRolledUp() const { return RolledUp; }
    bool IsGripDragging() const { return GripDragging; }

signals:
    // The user asked to end the program.
    void EndRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window kept on top, or not, as onTop_ says.
    void ApplyStayOnTop();
    void HeaderMouseDown(QPoint pos);
    void HeaderMouseMove(QPoint pos);
    void HeaderMouseUp();
    void ResizeGripMouseDown();
    void ResizeGripMouseMove(QPoint pos);
    void ResizeGripMouseUp();

    bool RolledUp = false;
    bool HeaderDragging = false;
    bool GripDragging = false;
    int DragOriginX = 0, DragOriginY = 0;
    int SavedHeight = 0, GripWidth = 0;
    int SavedScriptHeight = 0, SavedFoundListHeight = 0;

    QWidget& window_;
    Controls c_;
    ProgramWide& program_;
    bool onTop_ = false;
};

}  // namespace oramiq
