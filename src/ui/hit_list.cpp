/*
 * Lists hits without building their texts beforehand: the model keeps the raw strings and works
 * out from a row's number which block it falls in. With 3 exact hits, 2 near matches and 1 other
 * entry, rows 0 to 2 are the hits, 3 the heading, 4 and 5 the near matches, and 6 the other entry.
 * The row tests, rowCount and data must agree on this layout. The view passes new entries to the
 * model and reports the current row.
 */
#include "ui/hit_list.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "ui/qt_text.h"

namespace oramiq {

QString NearHeading() { return QCoreApplication::translate("HitList", "Похожие стихи"); }

HitListModel::HitListModel(QObject* parent) : QAbstractListModel(parent) {}

void HitListModel::SetEntries(std::vector<std::string> hits, const QStringList& others) {
    SetEntries(std::move(hits), {}, others);
}

void HitListModel::SetEntries(std::vector<std::string> hits, std::vector<std::string> similar,
                              const QStringList& others) {
    // The three lists change inside one reset, so the view does not ask for rows while the counts
    // are half old and half new.
    beginResetModel();
    hits_ = std::move(hits);
    near_ = std::move(similar);
    others_ = others;
    // The tip is remembered by row number alone, so it would show the verse of an earlier list if
    // it were kept.
    tipRow_ = -1;
    tip_.clear();
    endResetModel();
}

void HitListModel::SetVerseOf(VerseOf verseOf) { verseOf_ = std::move(verseOf); }

// The added one is the heading's row. It is counted even when there are no near matches, so
// callers test near_ as well.
int HitListModel::NearStart() const { return static_cast<int>(hits_.size()) + 1; }

bool HitListModel::IsNearHit(int row) const {
    return row >= NearStart() && static_cast<std::size_t>(row - NearStart()) < near_.size();
}

bool HitListModel::IsNearHeading(int row) const { return !near_.empty() && row == NearStart() - 1; }

bool HitListModel::IsHit(int row) const {
    return (row >= 0 && static_cast<std::size_t>(row) < hits_.size()) || IsNearHit(row);
}

const std::string& HitListModel::Hit(int row) const {
    return IsNearHit(row) ? near_[static_cast<std::size_t>(row - NearStart())] : hits_[static_cast<std::size_t>(row)];
}

// A list's rows have no children, so a valid parent has none.
int HitListModel::rowCount(const QModelIndex& parent) const {
    const std::size_t similar = near_.empty() ? 0 : near_.size() + 1;
    return parent.isValid() ? 0 : static_cast<int>(hits_.size() + similar) + static_cast<int>(others_.size());
}

// Without flags the heading is passed over by the arrow keys and ignores clicks.
Qt::ItemFlags HitListModel::flags(const QModelIndex& index) const {
    if (IsNearHeading(index.row())) return Qt::NoItemFlags;
    return QAbstractListModel::flags(index);
}

QVariant HitListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= rowCount()) return {};
    if (IsNearHeading(row)) {
        if (role == Qt::DisplayRole) return NearHeading();
        if (role == Qt::ToolTipRole)
            return QCoreApplication::translate(
                "HitList", "Стихи с теми же словами в других формах и другом порядке, лучшие первыми");
        return {};
    }
    // With 3 hits and 2 near matches this is 3 + 3 = 6, so row 6 reads others_[0]; without near
    // matches it is 3.
    const int firstOther = static_cast<int>(hits_.size() + (near_.empty() ? 0 : near_.size() + 1));
    if (role == Qt::DisplayRole) return IsHit(row) ? ToQt(Hit(row)) : others_[row - firstOther];
    if (role == Qt::ToolTipRole && IsHit(row) && verseOf_) {
        // The view may ask repeatedly while the mouse rests on a row, and the verse is fetched
        // once for it. An empty answer is remembered too.
        if (row != tipRow_) {
            const QString verse = verseOf_(Hit(row));
            // Rich text, so that a long verse wraps.
            tip_ = verse.isEmpty()
                       ? QString()
                       : "<qt><b>" + ToQt(Hit(row)).toHtmlEscaped() + "</b><br>" + verse.toHtmlEscaped() + "</qt>";
            tipRow_ = row;
        }
        if (!tip_.isEmpty()) return tip_;
    }
    return {};
}

HitList::HitList(QWidget* parent) : QListView(parent), model_(new HitListModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);  // rows are laid out without asking each one its size
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    // This must follow setModel, which gives the view a new selection model. An invalid current
    // index is reported as row -1.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
}

void HitList::SetEntries(std::vector<std::string> hits, const QStringList& others) {
    model_->SetEntries(std::move(hits), others);
}

void HitList::SetEntries(std::vector<std::string> hits, std::vector<std::string> similar, const QStringList& others) {
    model_->SetEntries(std::move(hits), std::move(similar), others);
}

QString HitList::EntryText(int row) const { return model_->index(row).data().toString(); }

int HitList::WidthShowing(const QStringList& texts) const {
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, fontMetrics().horizontalAdvance(text));
    // An item's text keeps a margin each side (the style's focus frame and
    // one pixel), the list its frame, and the scroll bar its width.
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // With a widest text of 100, a text margin of 3, a frame of 1, a scroll bar of 17 and no
    // spacing, this gives 100 + 6 + 2 + 17 + 0 + 1 = 126.
    return widest + 2 * textMargin + 2 * frameWidth() + scrollBar + 2 * spacing() + 1;
}

}  // namespace oramiq
