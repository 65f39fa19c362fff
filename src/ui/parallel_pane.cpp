#include "ui/parallel_pane.h"

#include <QAction>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <memory>

#include "app/settings.h"
#include "app/version_numbering_settings.h"
#include "engine/parallel_passages.h"
#include "texts/text_errors.h"
#include "ui/components/rich_text_pane.h"
#include "ui/qt_text.h"
#include "ui/settings_store.h"

namespace oramiq {
namespace {

// Marks the table of parallel passages among the pane's frames.
constexpr int kParallelTableProperty = QTextFormat::UserProperty + 17;

// What an empty cell shows: the version has no verse there.
const QString kNoVerse = QStringLiteral("—");

QTextTable* ParallelTable(const QTextDocument* document) {
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table != nullptr && table->format().boolProperty(kParallelTableProperty)) return table;
    }
    return nullptr;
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

void Render(RichTextPane& pane, const ParallelPassages& aligned) {
    const int columns = static_cast<int>(aligned.Columns.size());
    const int rows = static_cast<int>(aligned.Rows.size()) + 1;
    pane.ClearText();

    QTextTableFormat format;
    format.setProperty(kParallelTableProperty, true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setHeaderRowCount(1);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(208, 208, 208));
    format.setBorderCollapse(true);
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c) widths << QTextLength(QTextLength::PercentageLength, 100.0 / columns);
    format.setColumnWidthConstraints(widths);

    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    QTextTable* table = cursor.insertTable(rows, columns, format);

    const QTextCharFormat plain = pane.DefaultCharFormat();
    const QTextCharFormat heading = RichTextPane::HeadingFormat(plain);
    QTextCharFormat title = plain;
    title.setFontWeight(QFont::Bold);
    QTextCharFormat grey = plain;
    grey.setForeground(QColor(96, 96, 96));
    QTextBlockFormat head;
    head.setAlignment(Qt::AlignLeft);

    for (int c = 0; c < columns; ++c) {
        const ParallelColumn& column = aligned.Columns[static_cast<std::size_t>(c)];
        std::vector<std::pair<QString, QTextCharFormat>> lines{{ToQt(column.Title), title}};
        lines.emplace_back(column.Reference.empty() ? kNoVerse : ToQt(column.Reference), grey);
        FillCell(table->cellAt(0, c).firstCursorPosition(), lines, head);
    }
    for (int r = 1; r < rows; ++r) {
        const ParallelRow& row = aligned.Rows[static_cast<std::size_t>(r - 1)];
        for (int c = 0; c < columns; ++c) {
            std::vector<std::pair<QString, QTextCharFormat>> lines;
            for (const PaneLine& line : row.Cells[static_cast<std::size_t>(c)])
                lines.emplace_back(ToQt(line.Text), line.Heading ? heading : plain);
            if (lines.empty()) lines.emplace_back(kNoVerse, grey);
            FillCell(table->cellAt(r, c).firstCursorPosition(), lines, pane.ParagraphFormat());
        }
    }
    pane.SetSelection(0, 0);
}

}  // namespace

ParallelPane::ParallelPane(SettingsStore& settings, std::function<std::filesystem::path()> currentFile,
                           std::function<void()> changed, QObject* parent)
    : QObject(parent), settings_(settings), currentFile_(std::move(currentFile)), changed_(std::move(changed)) {}

void ParallelPane::AddMenu(QMenu* versionMenu, const std::vector<VersionEntry>& catalogue) {
    catalogue_ = catalogue;
    delete menu_;  // the menu of the scan before, its item already gone
    menu_ = nullptr;
    if (catalogue.size() < 2) return;
    // The versions' items are captioned as the version menu's own.
    const QList<QAction*> versions = versionMenu->actions();
    versionMenu->addSeparator();
    menu_ = versionMenu->addMenu("Читать рядом");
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
    QAction* off = menu_->addAction("Выключить чтение рядом");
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
    const std::filesystem::path current = currentFile_();
    for (std::size_t i = 0; i < catalogue_.size() && i < static_cast<std::size_t>(items.size()); ++i) {
        QAction* item = items[static_cast<qsizetype>(i)];
        item->setChecked(ReadInParallel(options, catalogue_[i].FileName));
        item->setEnabled(catalogue_[i].Path() != current);
    }
    items.back()->setEnabled(!options.ParallelVersions.empty());
}

void ParallelPane::Show(RichTextPane& pane, const LookupAnswer& answer, const OpenVersion& current,
                        const std::vector<VersionEntry>& catalogue) {
    shownReference_ = answer.Reference;
    const Options& options = settings_.Options();
    const std::vector<std::filesystem::path> files = ParallelVersionFiles(options, catalogue, current.Path());
    // Versions no longer chosen are let go.
    std::erase_if(versions_,
                  [&](const auto& held) { return std::find(files.begin(), files.end(), held.first) == files.end(); });
    std::vector<std::shared_ptr<const OpenVersion>> opened;
    std::vector<ParallelVersion> others;
    for (const std::filesystem::path& file : files) {
        try {
            opened.push_back(versions_[file].Get(file));
        } catch (const IoError&) {
            versions_.erase(file);  // gone since the scan: read without it
            continue;
        }
        const OpenVersion& v = *opened.back();
        others.push_back({v, NumberingForVersion(options, v).System});
    }
    const std::vector<CitedPassage> passages = AnsweredPassages(current.Books(), answer);
    if (!others.empty() && !passages.empty()) {
        const ParallelVersion in{current, NumberingForVersion(options, current).System};
        Render(pane, AlignPassages(in, passages, others));
    }
    shownText_ = pane.Text();
}

bool ParallelPane::StillShown(const RichTextPane& pane, const std::string& reference) const {
    return !shownReference_.empty() && reference == shownReference_ && pane.Text() == shownText_;
}

bool ParallelPane::InCurrentVersion(const RichTextPane& pane, int position) {
    const QTextTable* table = ParallelTable(pane.document());
    if (table == nullptr) return true;
    QTextCursor cursor(pane.document());
    cursor.setPosition(position);
    if (cursor.currentTable() != table) return false;
    const QTextTableCell cell = table->cellAt(cursor);
    return cell.row() >= 1 && cell.column() == 0;
}

QString ParallelPane::CurrentVersionSelection(const RichTextPane& pane) {
    const QTextTable* table = ParallelTable(pane.document());
    if (table == nullptr) return pane.SelectedText();
    const QTextCursor selection = pane.textCursor();
    QStringList parts;
    for (int r = 1; r < table->rows(); ++r) {
        const QTextTableCell cell = table->cellAt(r, 0);
        const int from = std::max(selection.selectionStart(), cell.firstPosition());
        const int to = std::min(selection.selectionEnd(), cell.lastPosition());
        if (from >= to) continue;
        QTextCursor part(pane.document());
        part.setPosition(from);
        part.setPosition(to, QTextCursor::KeepAnchor);
        parts << WithLineFeeds(part.selectedText());
    }
    return parts.join(u'\n');
}

}  // namespace oramiq
