// The hit list: a list view over a model that holds the hits as the search
// gave them and makes a row's text only when the view shows that row, so
// that tens of thousands of hits are listed at once.  After the exact hits
// come the near matches, under a row «Похожие стихи» that cannot be chosen,
// then the entries that name no verse ("Не найдено", the placeholders).
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace oramiq {

// The heading of the near matches in the hit list.
QString NearHeading();

class HitListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // The text of the verse a hit names (empty: none); asked for when the
    // hit's tool tip is shown.
    using VerseOf = std::function<QString(const std::string& hit)>;

    explicit HitListModel(QObject* parent = nullptr);

    // Hits ("Abbrev k:v", Windows-1251), then the entries that name no verse.
    void SetEntries(std::vector<std::string> hits, const QStringList& others);
    // Exact hits, near matches under their heading (when there are any),
    // then the entries that name no verse.
    void SetEntries(std::vector<std::string> hits, std::vector<std::string> similar, const QStringList& others);
    void SetVerseOf(VerseOf verseOf);

    // An exact hit or a near match.
    bool IsHit(int row) const;
    bool IsNearHit(int row) const;
    bool IsNearHeading(int row) const;
    // The hit of a row, Windows-1251; IsHit(row) must hold.
    const std::string& Hit(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The entry's text; for a hit also its tool tip: the reference above
    // the verse.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The heading of the near matches is neither chosen nor selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int NearStart() const;  // the row of the first near match
    std::vector<std::string> hits_;
    std::vector<std::string> near_;
    QStringList others_;
    VerseOf verseOf_;
    mutable int tipRow_ = -1;  // the last tool tip made, kept while the entries stay
    mutable QString tip_;
};

class HitList : public QListView {
    Q_OBJECT

public:
    explicit HitList(QWidget* parent = nullptr);

    HitListModel* Model() const { return model_; }
    void SetEntries(std::vector<std::string> hits, const QStringList& others);
    void SetEntries(std::vector<std::string> hits, std::vector<std::string> similar, const QStringList& others);

    int Count() const { return model_->rowCount(); }
    QString EntryText(int row) const;
    int CurrentRow() const { return currentIndex().row(); }

    // The width at which each of the texts shows whole in the list's font,
    // with the vertical scroll bar shown beside it.
    int WidthShowing(const QStringList& texts) const;

signals:
    // The user made another row current (a click, the keys).
    void currentRowChanged(int row);

private:
    HitListModel* model_;
};

}  // namespace oramiq
