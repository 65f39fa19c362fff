// The search row and the hit list: a phrase searched in the version in use,
// its exact hits listed with their count and its near matches after them, a hit chosen, the phrase highlighted in
// the passage it shows, and the list as wide as the longest reference.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace oramiq {

class AnchoredLayout;
class HitList;
class ImageButton;
class RichTextPane;
class WindowChrome;
struct ProgramWide;
class VersionInUse;

class SearchList : public QObject {
    Q_OBJECT

public:
    // The controls the search draws: its row, the hit list, and the pane
    // that gives the list its width.
    struct Controls {
        AnchoredLayout* Layout;
        QLineEdit* SearchStr;
        QLabel* FoundCount;
        ImageButton* SearchBtn;
        HitList* FoundList;
        RichTextPane* Script;
    };

    SearchList(QWidget& window, const Controls& controls, ProgramWide& program, VersionInUse& version,
               const WindowChrome& chrome);

    // The Search button, Enter in the phrase field.
    void Search();
    void RunSearch(const QString& phrase);
    // The hit chosen in the list: HitChosen shows it, then its phrase is
    // highlighted in the pane.
    void ShowChosenHit();
    // The phrase of the hits listed; empty when the list holds no search.
    QString PhraseListed() const;
    void ClearHits();
    // Widens the hit list, at the cost of the text pane, until the longest
    // reference of the version in use shows whole.
    void FitFoundList();

signals:
    // A hit to look up (its canonical reference, Windows-1251).
    void HitChosen(const std::string& hit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowHits(std::vector<std::string> entries, std::vector<std::string> similar, bool notFound);
    void PlaceFoundCount();
    void HighlightPhrase();
    // A near match: the words of the phrase, in the forms the verse has.
    void HighlightMatchedWords();

    QWidget& window_;
    Controls c_;
    ProgramWide& program_;
    VersionInUse& version_;
    const WindowChrome& chrome_;
    bool listKeyPressed_ = false;
    QString searchedPhrase_;  // the phrase of the hits listed
};

}  // namespace oramiq
