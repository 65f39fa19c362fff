#include "words/thesaurus.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

#include "texts/open_file.h"
#include "texts/windows1251.h"
#include "words/word_analyser.h"
#include "words/word_folding.h"

namespace oramiq {
namespace {

// How many entries sharing the beginning of a word's term are weighed for
// it: enough for every form of a word, and a bound on the work of a short
// one.
constexpr std::size_t kMostEntriesWeighed = 400;
// The shortest shared beginning looked under; a word whose term shares less
// with it finds only its own entry.
constexpr std::size_t kShortestBeginning = 3;

// The labels of the meanings left out: opposites and words merely related.
constexpr std::string_view kLeftOutLabels[] = {"(антоним)", "(связанный термин)", "(antonym)", "(related term)"};

// The Unicode letters of KOI8-R's upper half (0xC0-0xFF, then ё and Ё at
// 0xA3 and 0xB3); its other bytes there draw boxes, never a word's letter.
constexpr char16_t kKoi8rLetters[64] = {
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, 0x0445, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B,
    0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A, 0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424,
    0x0413, 0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421,
    0x0422, 0x0423, 0x0416, 0x0412, 0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A};

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The encodings a thesaurus names on its first line that this reader knows,
// by their names without case, "-" or "_".
enum class Encoding { Utf8, Koi8r, Latin1, Windows1251 };

std::optional<Encoding> EncodingNamed(std::string_view name) {
    std::string key;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ' && c != '\r') key += static_cast<char>(AnsiUpperChar(c));
    if (key == "UTF8") return Encoding::Utf8;
    if (key == "KOI8R") return Encoding::Koi8r;
    if (key == "ISO88591" || key == "LATIN1") return Encoding::Latin1;
    if (key == "WINDOWS1251" || key == "CP1251" || key == "MICROSOFTCP1251") return Encoding::Windows1251;
    return std::nullopt;
}

// A line of the file in UTF-8.
std::string ToUtf8(std::string_view bytes, Encoding encoding) {
    std::string out;
    switch (encoding) {
        case Encoding::Utf8: return std::string(bytes);
        case Encoding::Windows1251: return Windows1251ToUtf8(bytes);
        case Encoding::Latin1:
            for (char c : bytes) AppendUtf8(static_cast<unsigned char>(c), out);
            return out;
        case Encoding::Koi8r:
            for (char c : bytes) {
                const auto b = static_cast<unsigned char>(c);
                if (b < 0x80)
                    out += c;
                else if (b >= 0xC0)
                    AppendUtf8(kKoi8rLetters[b - 0xC0], out);
                else if (b == 0xA3)
                    AppendUtf8(0x0451, out);
                else if (b == 0xB3)
                    AppendUtf8(0x0401, out);
                else
                    AppendUtf8(0xFFFD, out);
            }
            return out;
    }
    return out;
}

// The boundary: a word of the thesaurus, in UTF-8, as the program holds
// text; nothing when the program's text cannot hold it.
std::optional<std::string> ProgramText(std::string_view utf8) {
    Windows1251Conversion converted = Utf8ToWindows1251(utf8);
    if (!converted.ok()) return std::nullopt;
    return std::move(converted.text);
}

// A line of the data file, cut at kLongestLine: a meaning's line takes a
// few hundred bytes, and a file that is no thesaurus may have no line ends.
constexpr std::size_t kLongestLine = 1 << 16;

bool ReadLine(std::FILE* file, std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n')
        if (line.size() < kLongestLine) line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return c != EOF || !line.empty();
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t bar; (bar = line.find('|', start)) != std::string_view::npos; start = bar + 1)
        fields.push_back(line.substr(start, bar - start));
    fields.push_back(line.substr(start));
    return fields;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::unique_ptr<Thesaurus> Thesaurus::Open(const std::filesystem::path& indexFile) {
    std::filesystem::path dataFile = indexFile;
    dataFile.replace_extension(".dat");
    std::unique_ptr<char[]> content;  // not cleared first: it is read over at once
    std::size_t length = 0;
    {
        const File index(OpenFile(indexFile, "rb"));
        const File data(OpenFile(dataFile, "rb"));
        if (!index || !data) return nullptr;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(indexFile, ec);
        if (ec || size > (std::uintmax_t{1} << 30)) return nullptr;
        content.reset(new char[static_cast<std::size_t>(size)]);
        length = std::fread(content.get(), 1, static_cast<std::size_t>(size), index.get());
        if (std::ferror(index.get())) return nullptr;
    }
    std::string_view rest(content.get(), length);
    const auto nextLine = [&rest]() {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    };
    std::string_view first = nextLine();
    if (first.starts_with("\xEF\xBB\xBF")) first.remove_prefix(3);
    const std::optional<Encoding> encoding = EncodingNamed(first);
    if (!encoding) return nullptr;
    std::unique_ptr<Thesaurus> thesaurus(new Thesaurus());
    thesaurus->dataFile_ = std::move(dataFile);
    thesaurus->encoding_ = first;
    nextLine();  // the count of entries, not needed

    std::string words;
    std::vector<std::uint32_t> starts, offsets;
    // An entry's line takes some 20 bytes.
    words.reserve(length / 2);
    starts.reserve(length / 16);
    offsets.reserve(length / 16);
    while (!rest.empty()) {
        const std::string_view line = nextLine();
        const std::size_t bar = line.rfind('|');
        if (bar == std::string_view::npos || bar == 0) continue;
        std::uint32_t offset = 0;
        bool number = bar + 1 < line.size();
        for (std::size_t i = bar + 1; i < line.size() && number; ++i) {
            number = line[i] >= '0' && line[i] <= '9' && offset < 400'000'000;
            offset = offset * 10 + static_cast<std::uint32_t>(line[i] - '0');
        }
        const std::string_view written = line.substr(0, bar);
        // A phrase is never a query's word.
        if (!number || written.find(' ') != std::string_view::npos) continue;
        // ASCII reads the same in every encoding named and in the program's text.
        const bool ascii = std::all_of(written.begin(), written.end(), [](char c) { return (c & 0x80) == 0; });
        std::optional<std::string> word;
        if (!ascii) {
            word = ProgramText(ToUtf8(written, *encoding));
            if (!word) continue;
        }
        starts.push_back(static_cast<std::uint32_t>(words.size()));
        AppendFoldedWord(ascii ? written : std::string_view(*word), words);
        offsets.push_back(offset);
    }
    starts.push_back(static_cast<std::uint32_t>(words.size()));
    if (offsets.empty()) return nullptr;

    // Sorted by the folded words, whatever order the file's encoding gave
    // (Debian's English index is in that order already).
    const auto word = [&](std::uint32_t i) {
        return std::string_view(words).substr(starts[i], starts[i + 1] - starts[i]);
    };
    std::vector<std::uint32_t> order(offsets.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto byWord = [&](std::uint32_t a, std::uint32_t b) { return word(a) < word(b); };
    if (std::is_sorted(order.begin(), order.end(), byWord)) {
        thesaurus->words_ = std::move(words);
        thesaurus->starts_ = std::move(starts);
        thesaurus->offsets_ = std::move(offsets);
        return thesaurus;
    }
    std::stable_sort(order.begin(), order.end(), byWord);
    thesaurus->words_.reserve(words.size());
    thesaurus->starts_.reserve(starts.size());
    thesaurus->offsets_.reserve(offsets.size());
    for (std::uint32_t i : order) {
        thesaurus->starts_.push_back(static_cast<std::uint32_t>(thesaurus->words_.size()));
        thesaurus->words_ += word(i);
        thesaurus->offsets_.push_back(offsets[i]);
    }
    thesaurus->starts_.push_back(static_cast<std::uint32_t>(thesaurus->words_.size()));
    return thesaurus;
}

std::string_view Thesaurus::Headword(std::size_t i) const {
    return std::string_view(words_).substr(starts_[i], starts_[i + 1] - starts_[i]);
}

void Thesaurus::AddSynonymsAt(std::uint32_t offset, std::vector<std::string>& out) const {
    const File data(OpenFile(dataFile_, "rb"));
    if (!data || std::fseek(data.get(), static_cast<long>(offset), SEEK_SET) != 0) return;
    std::string line;
    if (!ReadLine(data.get(), line)) return;
    const std::size_t bar = line.rfind('|');
    int meanings = 0;
    if (bar != std::string::npos)
        for (std::size_t i = bar + 1; i < line.size() && line[i] >= '0' && line[i] <= '9' && meanings < 1000; ++i)
            meanings = meanings * 10 + (line[i] - '0');
    const Encoding encoding = *EncodingNamed(encoding_);
    for (int m = 0; m < meanings && ReadLine(data.get(), line); ++m) {
        const std::string utf8 = ToUtf8(line, encoding);
        const std::vector<std::string_view> fields = SplitFields(utf8);
        if (std::find(std::begin(kLeftOutLabels), std::end(kLeftOutLabels), fields.front()) != std::end(kLeftOutLabels))
            continue;
        for (std::size_t f = 1; f < fields.size(); ++f) {
            const std::string_view synonym = fields[f];
            // A phrase, a word with a label of its own (a broader term), or
            // one with control characters in it.
            if (synonym.empty() || synonym.find_first_of(" (") != std::string_view::npos ||
                std::any_of(synonym.begin(), synonym.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
                continue;
            std::optional<std::string> word = ProgramText(synonym);
            if (word && std::find(out.begin(), out.end(), *word) == out.end()) out.push_back(std::move(*word));
        }
    }
}

std::vector<std::string> Thesaurus::SynonymsOf(std::string_view word, WordAnalyser& analyser) const {
    std::vector<std::string> synonyms;
    const std::string folded = FoldWord(word);
    if (folded.empty()) return synonyms;
    const std::string term = analyser.Term(word);
    // The entries of the word's forms are looked for under the beginning
    // the word shares with its term (a stem may end otherwise than the
    // word: "happi"), and under the term itself where the word is a form
    // the term does not begin ("ran": "run", «ешь»: «ест»).  A beginning
    // too short to be a sign of the word finds only the word's own entry.
    std::size_t shared = 0;
    while (shared < folded.size() && shared < term.size() && folded[shared] == term[shared]) ++shared;
    std::vector<std::string_view> beginnings;
    if (shared >= kShortestBeginning) beginnings.push_back(std::string_view(folded).substr(0, shared));
    if (term.size() >= kShortestBeginning && shared < kShortestBeginning) beginnings.push_back(term);
    if (beginnings.empty()) beginnings.push_back(folded);
    const bool formsToo = beginnings.front() != folded || shared >= kShortestBeginning;

    for (const std::string_view beginning : beginnings) {
        std::size_t lo = 0, hi = offsets_.size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (Headword(mid) < beginning)
                lo = mid + 1;
            else
                hi = mid;
        }
        for (std::size_t i = lo; i < offsets_.size() && i - lo < kMostEntriesWeighed; ++i) {
            const std::string_view headword = Headword(i);
            if (!headword.starts_with(beginning)) break;
            if (formsToo ? analyser.Term(headword) == term : headword == folded) AddSynonymsAt(offsets_[i], synonyms);
        }
    }
    std::erase_if(synonyms, [&](const std::string& s) { return FoldWord(s) == folded; });
    return synonyms;
}

std::vector<std::string> ThesaurusFileNames(WordLanguage language) {
    if (language == WordLanguage::English) return {"th_en_US_v2.idx", "th_en_US.idx"};
    return {"th_ru_RU_v2.idx", "th_ru_RU.idx"};
}

std::unique_ptr<Thesaurus> FindThesaurus(std::span<const std::filesystem::path> folders, WordLanguage language) {
    for (const std::filesystem::path& folder : folders)
        for (const std::string& name : ThesaurusFileNames(language)) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(folder / name, ec)) continue;
            if (auto thesaurus = Thesaurus::Open(folder / name)) return thesaurus;
        }
    return nullptr;
}

const Thesaurus* Thesauri::For(WordLanguage language) {
    std::optional<std::unique_ptr<Thesaurus>>& kept = language == WordLanguage::English ? english_ : russian_;
    if (!kept) kept = FindThesaurus(folders_, language);
    return kept->get();
}

}  // namespace oramiq
