// Text from the clipboard or the command line read for references: look-alike
// characters become their plain forms.
#include "texts/readable_text.h"

#include <gtest/gtest.h>

#include "texts/windows1251.h"

namespace oramiq {
namespace {

TEST(ReadableText, LookAlikesBecomePlainAndMarksAreDropped) {
    const struct {
        std::u16string in;
        const char* out;  // UTF-8
    } cases[] = {
        {u"Мф\u20095:3", "Мф 5:3"},                 // thin space
        {u"Мф\u202F5:3\u00A0", "Мф 5:3\u00A0"},     // narrow no-break space; the code page has the no-break space
        {u"5:3\u20125", "5:3-5"},                   // figure dash
        {u"5:3\u22125", "5:3-5"},                   // minus sign
        {u"5:3\u20115", "5:3-5"},                   // non-breaking hyphen
        {u"5:3\u20135\u20146", "5:3–5—6"},          // en and em dash are the code page's own
        {u"5:3\u20155", "5:3—5"},                   // horizontal bar
        {u"Ин\uFF1A3", "Ин:3"},                     // full-width colon
        {u"Иоа\u0301нна", "Иоанна"},                // a stress accent
        {u"Ии\u0306", "Ий"},                        // a decomposed й
        {u"Ин\u200B 3\u00AD:16", "Ин 3:16"},        // zero-width space, soft hyphen
        {u"Ин 3:16 \U0001F600", "Ин 3:16 \u0098"},  // anything else: the undefined byte
        // Old spelling: the letters the reform took away become their
        // successors; і and І are the code page's own.
        {u"Матѳ. Пѣснь Ѳеодор Ѵпакои мѵро Ѣ", "Матф. Песнь Феодор Ипакои миро Е"},
        {u"Іоан. 3:16", "Іоан. 3:16"},
        // The sigla of the Psalter.
        {u"ψ. 90:1 Ψ 22", "Пс. 90:1 Пс 22"},
        // Greek capitals and small letters that look like Cyrillic ones.
        {u"Μф Οткр ΑΒΕΗΚΡΤΧ οαερ", "Мф Откр АВЕНКРТХ оаер"},
        {u"Лк. 15, 11�32", "Лк. 15, 1132"},  // a lost dash stays a mark of its own
    };
    for (const auto& c : cases) EXPECT_EQ(Windows1251ToUtf8(ReadableWindows1251(c.in)), c.out) << c.out;
    bool valid = true;
    EXPECT_EQ(Windows1251ToUtf8(ReadableWindows1251FromUtf8("Мф\u2009"
                                                            "5:3\u22125",
                                                            &valid)),
              "Мф 5:3-5");
    EXPECT_TRUE(valid);
    ReadableWindows1251FromUtf8("\xFF", &valid);
    EXPECT_FALSE(valid);
}

}  // namespace
}  // namespace oramiq
