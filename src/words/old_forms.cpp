/*
 * Rewrites one folded word in place to a modern form, by a whole-word table first and, when the
 * table lacks it, by at most one rule on the word's ending. ModerniseWord picks the English or the
 * Russian path, and each path builds its table once, on its first call, and keeps it for the rest
 * of the run. The Russian literals are turned into Windows-1251 so that they compare byte for byte
 * with the words given. A word that neither the table nor a rule matches is left as it came.
 */
#include "words/old_forms.h"

#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

using Table = std::unordered_map<std::string, std::string>;

// Whole words: older form, modern form.
constexpr std::pair<const char*, const char*> kEnglishWords[] = {
    // Pronouns and the verbs that go with them.
    {"thou", "you"},
    {"thee", "you"},
    {"ye", "you"},
    {"thy", "your"},
    {"thine", "your"},
    {"art", "are"},
    {"wast", "was"},
    {"wert", "were"},
    {"shalt", "shall"},
    {"wilt", "will"},
    {"canst", "can"},
    {"couldst", "could"},
    {"shouldst", "should"},
    {"wouldst", "would"},
    {"mayest", "may"},
    {"mightest", "might"},
    {"hast", "have"},
    {"hath", "have"},
    {"hadst", "have"},
    {"has", "have"},
    {"had", "have"},
    {"dost", "do"},
    {"doth", "do"},
    {"didst", "do"},
    {"did", "do"},
    {"does", "do"},
    {"doeth", "do"},
    {"done", "do"},
    {"saith", "say"},
    {"said", "say"},
    {"says", "say"},
    {"goeth", "go"},
    {"went", "go"},
    {"gone", "go"},
    // Other words of the older English.
    {"unto", "to"},
    {"spake", "speak"},
    {"whither", "where"},
    {"hither", "here"},
    {"thither", "there"},
    {"yea", "yes"},
    {"nay", "no"},
    {"ere", "before"},
    {"brethren", "brothers"},
    {"wherefore", "why"},
    {"verily", "truly"},
    {"shew", "show"},
    {"shewed", "showed"},
    {"thyself", "yourself"},
    {"mine", "my"},
    {"morrow", "tomorrow"},
    {"alway", "always"},
    {"charity", "love"},
    // The common strong verbs' past forms.
    {"gave", "give"},
    {"given", "give"},
    {"took", "take"},
    {"taken", "take"},
    {"spoke", "speak"},
    {"spoken", "speak"},
    {"came", "come"},
    {"saw", "see"},
    {"seen", "see"},
    {"knew", "know"},
    {"known", "know"},
    {"ate", "eat"},
    {"eaten", "eat"},
    {"fell", "fall"},
    {"fallen", "fall"},
    {"rose", "rise"},
    {"risen", "rise"},
    {"wrote", "write"},
    {"written", "write"},
    {"began", "begin"},
    {"begun", "begin"},
    {"drank", "drink"},
    {"drunk", "drink"},
    {"sang", "sing"},
    {"sung", "sing"},
    {"ran", "run"},
    {"forgave", "forgive"},
    {"forgiven", "forgive"},
    {"forsook", "forsake"},
    {"forsaken", "forsake"},
    {"hid", "hide"},
    {"hidden", "hide"},
    {"sat", "sit"},
    {"stood", "stand"},
    {"smote", "smite"},
    {"smitten", "smite"},
    {"slew", "slay"},
    {"slain", "slay"},
    {"threw", "throw"},
    {"thrown", "throw"},
    {"brought", "bring"},
    {"bought", "buy"},
    {"taught", "teach"},
    {"thought", "think"},
    {"sought", "seek"},
    {"caught", "catch"},
    {"fought", "fight"},
    {"told", "tell"},
    {"sold", "sell"},
    {"held", "hold"},
    {"kept", "keep"},
    {"slept", "sleep"},
    {"wept", "weep"},
    {"built", "build"},
    {"sent", "send"},
    {"made", "make"},
    {"heard", "hear"},
    {"found", "find"},
    {"bore", "bear"},
    {"borne", "bear"},
    {"begat", "beget"},
    {"begotten", "beget"},
    {"chose", "choose"},
    {"chosen", "choose"},
    {"drew", "draw"},
    {"drawn", "draw"},
    {"grew", "grow"},
    {"grown", "grow"},
    {"shone", "shine"},
    {"strove", "strive"},
    {"swore", "swear"},
    {"sworn", "swear"},
    {"tore", "tear"},
    {"torn", "tear"},
    {"woke", "wake"},
    {"wore", "wear"},
    {"worn", "wear"},
    {"won", "win"},
    {"lost", "lose"},
    {"met", "meet"},
    {"paid", "pay"},
    {"fed", "feed"},
    {"fled", "flee"},
    {"understood", "understand"},
    {"overcame", "overcome"},
    // The divine name.
    {"yahweh", "lord"},
    {"jehovah", "lord"},
    {"jah", "lord"},
};

// Words in -est and -eth that are no verb forms.
constexpr const char* kEnglishKeep[] = {"teeth",     "beast",   "feast",  "least",   "chest",    "guest",    "breast",
                                        "priest",    "forest",  "honest", "harvest", "request",  "conquest", "interest",
                                        "manifest",  "protest", "modest", "earnest", "arrest",   "behest",   "nazareth",
                                        "elizabeth", "japheth", "heth",   "seth",    "tahpanhes"};

// Case forms are listed one by one because the lookup takes whole words: «иегове» gives «господу»,
// and a form not listed here goes on to the ending rules.
constexpr std::pair<const char*, const char*> kRussianWords[] = {
    {"аз", "я"},
    {"аще", "если"},
    {"яко", "как"},
    {"паки", "опять"},
    {"иже", "который"},
    {"днесь", "сегодня"},
    {"зело", "весьма"},
    {"иегова", "господь"},
    {"иеговы", "господа"},
    {"иегове", "господу"},
    {"иегову", "господа"},
    {"иеговой", "господом"},
    {"иеговою", "господом"},
    {"ягве", "господь"},
    {"яхве", "господь"},
    // The forms of «есть» (to eat) the stemmer cannot take to its stem.
    {"ешь", "есть"},
    {"ешьте", "есть"},
    {"едим", "есть"},
    {"едите", "есть"},
    {"едят", "есть"},
};

// Builds the lookup table from literal pairs, converting both sides when windows1251 is set.
// emplace keeps the first entry of a repeated older form, so a later duplicate in the list has no
// effect.
Table MakeTable(std::span<const std::pair<const char*, const char*>> words, bool windows1251) {
    Table table;
    for (const auto& [older, modern] : words)
        table.emplace(windows1251 ? W1251(older) : older, windows1251 ? W1251(modern) : modern);
    return table;
}

bool EndsWith(const std::string& word, std::string_view end) { return word.ends_with(end); }

void ModerniseEnglish(std::string& word) {
    static const Table words = MakeTable(kEnglishWords, false);
    // The table comes before the ending rules so that irregular words escape them: "mayest" gives
    // "may" here, where the -est rule would leave "maye". The lookup is made once and not chained,
    // so each entry must name its final form.
    if (const auto it = words.find(word); it != words.end()) {
        word = it->second;
        return;
    }
    // "don't", "won't", "can't": the "not" they hold.
    if (word.size() > 3 && EndsWith(word, "n't")) {
        // The verb is dropped and only the negation stays, so "don't" and "can't" both become
        // "not". The size test leaves a bare "n't" as it is.
        word = "not";
        return;
    }
    // The British spelling the older Bibles keep: "labour", "honour".
    if (word.size() >= 6 && EndsWith(word, "our")) {
        // Takes out the "u", the last letter but one: "labour" has six letters, so index 4 goes
        // and "labor" is left. The minimum of six keeps "four", "hour" and "your" whole.
        word.erase(word.size() - 2, 1);
        return;
    }
    // "giveth", "turneth", "knowest", "lovest": the -th or -st goes, and the
    // stemmer takes the rest ("give", "turne", "knowe") to its stem.
    if (word.size() >= 5 && (EndsWith(word, "eth") || EndsWith(word, "est"))) {
        // These words end like verb forms but would be cut to something else, as "forest" to
        // "fore". The match is exact, so a new exception has to be added in its full folded form.
        // Four-letter words such as "best" and "west" are already spared by the length test.
        for (const char* keep : kEnglishKeep)
            if (word == keep) return;
        // Only the last two letters go and the "e" stays: "giveth" becomes "give". With the
        // minimum of five letters, at least three are left.
        word.resize(word.size() - 2);
    }
}

void ModerniseRussian(std::string& word) {
    // The table's keys and values are in Windows-1251, as is the word looked up; a UTF-8 word
    // would match nothing here or in the endings below.
    static const Table words = MakeTable(kRussianWords, true);
    if (const auto it = words.find(word); it != words.end()) {
        word = it->second;
        return;
    }
    // Church Slavonic endings: «святаго» as «святого», «всякаго» as
    // «всякого», «небесех» as «небесах».
    static const std::string ago = W1251("аго"), yago = W1251("яго"), ogo = W1251("ого"), ego = W1251("его"),
                             ekh = W1251("ех"), akh = W1251("ах");
    // Windows-1251 has one byte to a letter, so the sizes here count letters and the replaced
    // endings keep the word's length. The branches exclude each other, so one ending at most is
    // rewritten.
    if (word.size() >= 5 && EndsWith(word, ago)) {
        word.replace(word.size() - 3, 3, ogo);
    } else if (word.size() >= 5 && EndsWith(word, yago)) {
        // The soft counterpart of the rule above: «синяго» becomes «синего».
        word.replace(word.size() - 3, 3, ego);
    } else if (word.size() >= 7 && EndsWith(word, ekh)) {
        // The longer minimum of seven letters protects common short words in which -ех is no old
        // ending: «всех», «грех» and «успех» stay as they are, while «небесех», with exactly
        // seven, is changed.
        word.replace(word.size() - 2, 2, akh);
    }
}

}  // namespace

// The word must already be folded: the tables and endings are lower-case and compared byte for
// byte, so a capital letter would make them miss. Whatever is not English takes the Russian path,
// so a new WordLanguage value would need a branch of its own.
void ModerniseWord(WordLanguage language, std::string& word) {
    if (language == WordLanguage::English)
        ModerniseEnglish(word);
    else
        ModerniseRussian(word);
}

}  // namespace oramiq
