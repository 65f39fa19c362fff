#include "ui/parallel_pane.h"

#include <QAction>
#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/settings.h"
#include "app/version_numbering_settings.h"
#include "engine/passages/parallel_passages.h"
#include "engine/versions/passage_in_version.h"
#include "texts/text_errors.h"
#include "ui/components/rich_text_pane.h"
#include "ui/qt_text.h"
#include "ui/settings_store.h"

namespace oramiq {
namespace {

// Marks the tables of parallel passages among the pane's frames.
constexpr int kParallelTableProperty = QTextFormat::UserProperty + 17;

// The rows are split into tables of this many, one under the other: the
// pane lays a table out whole, and its tables from the top as far as it
// shows them, the rest while the program waits for the user, so that a
// whole book shows as soon as its first rows are laid out.
constexpr int kRowsPerTable = 8;

// The width of the lines between the cells and round the tables.
constexpr int kBorder = 1;

// What an empty cell shows: the version has no verse there.
const QString kNoVerse = QStringLiteral("—");

// The tables of parallel passages, from the top; the first holds the titles.
std::vector<const QTextTable*> ParallelTables(const QTextDocument* document) {
    std::vector<const QTextTable*> tables;
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        const auto* table = qobject_cast<const QTextTable*>(frame);
        if (table != nullptr && table->format().boolProperty(kParallelTableProperty)) tables.push_back(table);
    }
    return tables;
}

QString WithLineFeeds(QString text) {
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return text;
}

// Lines into a cell: the first into the cell's own paragraph.
void FillCell(QTextCursor cursor, const std::vector<std::pair<QString, QTextCharFormat>>& lines,
              const QTextBlockFormat& paragraph) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            cursor.setBlockFormat(paragraph);
            cursor.setBlockCharFormat(lines[i].second);
        } else {
            cursor.insertBlock(paragraph, lines[i].second);
        }
        cursor.insertText(lines[i].first, lines[i].second);
    }
}

QTextTableFormat TableFormat(int columns) {
    QTextTableFormat format;
    format.setProperty(kParallelTableProperty, true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(kBorder);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(208, 208, 208));
    format.setBorderCollapse(true);
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c) widths << QTextLength(QTextLength::PercentageLength, 100.0 / columns);
    format.setColumnWidthConstraints(widths);
    return format;
}

void Render(RichTextPane& pane, const ParallelPassages& aligned) {
    const int columns = static_cast<int>(aligned.Columns.size());
    const int rows = static_cast<int>(aligned.Rows.size()) + 1;  // the titles' row first
    pane.ClearText();

    const QTextCharFormat plain = pane.DefaultCharFormat();
    const QTextCharFormat heading = RichTextPane::HeadingFormat(plain);
    QTextCharFormat title = plain;
    title.setFontWeight(QFont::Bold);
    QTextCharFormat grey = plain;
    grey.setForeground(QColor(96, 96, 96));
    QTextBlockFormat head;
    head.setAlignment(Qt::AlignLeft);
    const auto cellLines = [&](int r, int c) {
        std::vector<std::pair<QString, QTextCharFormat>> lines;
        if (r == 0) {
            const ParallelColumn& column = aligned.Columns[static_cast<std::size_t>(c)];
            lines.emplace_back(ToQt(column.Title), title);
            lines.emplace_back(column.Reference.empty() ? kNoVerse : ToQt(column.Reference), grey);
            return lines;
        }
        for (const PaneLine& line : aligned.Rows[static_cast<std::size_t>(r - 1)].Cells[static_cast<std::size_t>(c)])
            lines.emplace_back(ToQt(line.Text), line.Heading ? heading : plain);
        if (lines.empty()) lines.emplace_back(kNoVerse, grey);
        return lines;
    };

    // The tables are filled in one edit and laid out when they are whole:
    // laid out again after each cell, a book took hours.
    const RichTextPane::LineBatch batch(pane);
    QTextCursor cursor(pane.document());
    QTextTableFormat format = TableFormat(columns);
    format.setHeaderRowCount(1);
    for (int first = 0; first < rows; first += kRowsPerTable) {
        const int count = std::min(kRowsPerTable, rows - first);
        cursor.movePosition(QTextCursor::End);
        QTextTable* table = cursor.insertTable(count, columns, format);
        // The tables after the first are drawn up over the blank that each
        // keeps inside its border below its rows and above them (two borders'
        // width each), so that their lines meet as one grid.
        format.setHeaderRowCount(0);
        format.setTopMargin(-4 * kBorder);
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < columns; ++c)
                FillCell(table->cellAt(r, c).firstCursorPosition(), cellLines(first + r, c),
                         first + r == 0 ? head : pane.ParagraphFormat());
    }
    // The caret, carried to the end with the tables put in at it, goes back
    // to the top before the pane is laid out again: moved after, the
    // selection it left would have the pane laid out to the end at once.
    pane.SetSelection(0, 0);
}

}  // namespace

ParallelPane::ParallelPane(SettingsStore& settings, VersionInUse& version, std::function<void()> changed,
                           QObject* parent)
    : QObject(parent), settings_(settings), version_(version), changed_(std::move(changed)) {}

void ParallelPane::AddMenu(QMenu* versionMenu, const std::vector<VersionEntry>& catalogue) {
    catalogue_ = catalogue;
    delete menu_;  // the menu of the scan before, its item already gone
    menu_ = nullptr;
    if (catalogue.size() < 2) return;
    // The versions' items are captioned as the version menu's own.
    const QList<QAction*> versions = versionMenu->actions();
    versionMenu->addSeparator();
    menu_ = versionMenu->addMenu(QCoreApplication::translate("ParallelPane", "Читать рядом"));
    menu_->setToolTipsVisible(true);
    for (std::size_t i = 0; i < catalogue.size() && i < static_cast<std::size_t>(versions.size()); ++i) {
        QAction* item = menu_->addAction(versions[static_cast<qsizetype>(i)]->text());
        item->setToolTip(versions[static_cast<qsizetype>(i)]->toolTip());
        item->setCheckable(true);
        const std::filesystem::path name = catalogue[i].FileName;
        connect(item, &QAction::triggered, this, [this, name](bool on) {
            settings_.Change([&](Options& options) { SetReadInParallel(options, name, on); });
            UpdateMenu();
            changed_();
        });
    }
    menu_->addSeparator();
    QAction* off = menu_->addAction(QCoreApplication::translate("ParallelPane", "Выключить чтение рядом"));
    connect(off, &QAction::triggered, this, [this] {
        settings_.Change([](Options& options) { options.ParallelVersions.clear(); });
        UpdateMenu();
        changed_();
    });
    connect(menu_, &QMenu::aboutToShow, this, &ParallelPane::UpdateMenu);
    UpdateMenu();
}

void ParallelPane::UpdateMenu() {
    if (menu_ == nullptr) return;
    const Options& options = settings_.Options();
    const QList<QAction*> items = menu_->actions();
    const std::filesystem::path current = version_.File();
    for (std::size_t i = 0; i < catalogue_.size() && i < static_cast<std::size_t>(items.size()); ++i) {
        QAction* item = items[static_cast<qsizetype>(i)];
        item->setChecked(ReadInParallel(options, catalogue_[i].FileName));
        item->setEnabled(catalogue_[i].Path() != current);
    }
    items.back()->setEnabled(!options.ParallelVersions.empty());
}

void ParallelPane::Show(RichTextPane& pane, const LookupAnswer& answer, const std::vector<VersionEntry>& catalogue) {
    shownReference_ = answer.Reference;
    const std::shared_ptr<const OpenVersion> current = version_.Open();
    const std::vector<std::filesystem::path> files =
        ParallelVersionFiles(settings_.Options(), catalogue, current->Path());
    // Those that cannot be read (gone since the scan) are read without.
    const std::vector<std::shared_ptr<const OpenVersion>> opened = version_.Beside(files);
    std::vector<NumberedVersion> others;
    for (const auto& v : opened) others.push_back({*v, version_.NumberingInForce(*v)});
    const ParallelPassages aligned = PassagesBeside(answer, {*current, version_.NumberingInForce(*current)}, others);
    if (!aligned.Columns.empty()) Render(pane, aligned);
    shownText_ = pane.Text();
}

bool ParallelPane::StillShown(const RichTextPane& pane, const std::string& reference) const {
    return !shownReference_.empty() && reference == shownReference_ && pane.Text() == shownText_;
}

bool ParallelPane::InCurrentVersion(const RichTextPane& pane, int position) {
    const std::vector<const QTextTable*> tables = ParallelTables(pane.document());
    if (tables.empty()) return true;
    QTextCursor cursor(pane.document());
    cursor.setPosition(position);
    const QTextTable* table = cursor.currentTable();
    if (std::find(tables.begin(), tables.end(), table) == tables.end()) return false;
    const QTextTableCell cell = table->cellAt(cursor);
    return cell.column() == 0 && (table != tables.front() || cell.row() >= 1);
}

QString ParallelPane::CurrentVersionSelection(const RichTextPane& pane) {
    const std::vector<const QTextTable*> tables = ParallelTables(pane.document());
    if (tables.empty()) return pane.SelectedText();
    const QTextCursor selection = pane.textCursor();
    QStringList parts;
    for (const QTextTable* table : tables) {
        if (table->lastPosition() < selection.selectionStart() || table->firstPosition() > selection.selectionEnd())
            continue;
        for (int r = table == tables.front() ? 1 : 0; r < table->rows(); ++r) {
            const QTextTableCell cell = table->cellAt(r, 0);
            const int from = std::max(selection.selectionStart(), cell.firstPosition());
            const int to = std::min(selection.selectionEnd(), cell.lastPosition());
            if (from >= to) continue;
            QTextCursor part(pane.document());
            part.setPosition(from);
            part.setPosition(to, QTextCursor::KeepAnchor);
            parts << WithLineFeeds(part.selectedText());
        }
    }
    return parts.join(u'\n');
}

}  // namespace oramiq
