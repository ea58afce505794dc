#include "platform/LineWidthBound.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {

constexpr qreal kNotPlain = std::numeric_limits<qreal>::quiet_NaN();

// What an ASCII character is to the bound.
enum class Kind : unsigned char {
    Plain,   // figures, blanks, punctuation
    Letter,  // a to z, A to Z
    Tab,     // runs to the next tab stop
    Control, // every other character below the blank, and DEL
    Other,   // beyond ASCII
};

constexpr std::array<Kind, 128> asciiKinds() {
    std::array<Kind, 128> kinds{};
    for (int c = 0; c < 128; ++c) {
        const int lower = c | 0x20;
        kinds[c] = c == '\t'                      ? Kind::Tab
                   : c < ' ' || c == 0x7F         ? Kind::Control
                   : lower >= 'a' && lower <= 'z' ? Kind::Letter
                                                  : Kind::Plain;
    }
    return kinds;
}

constexpr std::array<Kind, 128> kinds = asciiKinds();

// Characters whose advance in a layout is the one they have on their own: Chinese, kana, Hangul,
// and punctuation and symbols common to all scripts. Not among them: letters of alphabets beyond
// ASCII (kerned, joined into ligatures), complex scripts, combining marks, format characters that join or
// reorder (ZWJ, bidi controls), line and paragraph separators, surrogates and private use.
bool shapedOnItsOwn(char16_t c) {
    const QChar ch(c);
    if (ch.isSurrogate() || ch.isMark() || ch.category() == QChar::Other_Format ||
        ch.category() == QChar::Other_Control || ch.category() == QChar::Separator_Line ||
        ch.category() == QChar::Separator_Paragraph || ch.category() == QChar::Other_PrivateUse)
        return false;
    switch (ch.script()) {
    case QChar::Script_Common:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

} // namespace

qreal laidOutLineWidth(QStringView text, const QFont& font) {
    // As QCommonStyle sizes an item view's text: one line, no wrapping.
    QTextLayout layout(text.toString(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::numeric_limits<int>::max() / 256.0);
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return width;
}

LineWidthBound::LineWidthBound(const QFont& font)
    : font_(font), metrics_(font), tabStop_(laidOutLineWidth(u"\t", font)),
      first_(kContexts * kAscii, kNotMeasured), after_(kContexts * kAscii * kAscii, kNotMeasured),
      letterAfter_(kAscii * kAscii, kNotMeasured),
      overhang_(kContexts * (kAscii + 1) * kAscii, kNotMeasured) {
    for (int pair = 0; pair < kContexts * kAscii * kAscii; ++pair)
        if (kinds[pair % kAscii] != Kind::Plain)
            after_[pair] = kNotPlain;
}

// The bound of `line` whose leading figures and punctuation fall in a run of `leading`: that of the
// first letter or Chinese character after them, which a layout gives them. Taken as common to all
// scripts until one comes, and then the line is measured again in its run.
std::optional<qreal> LineWidthBound::of(QStringView line, Context leading) {
    const qsizetype n = line.size();
    const char16_t* text = line.utf16();
    Context context = leading;
    const qreal* pairs = &after_[context * kAscii * kAscii];
    qreal x = 0;
    int before = kNoCharacter;      // the ASCII character before, in the same run of the layout
    const Word* lastWord = nullptr; // the last word, and where it ends
    qsizetype lastWordEnd = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = text[i];
        // Figures and punctuation after another ASCII character, most of a line: each takes the
        // advance of its pair.
        if (before != kNoCharacter) {
            // The pairs' advances hold kNotPlain where the second character is no figure or
            // punctuation, kNotMeasured where the pair has not occurred yet.
            const qreal* row = pairs + before * kAscii;
            while (c < kAscii) {
                qreal advance = row[c];
                if (!(advance > kNotMeasured)) {
                    if (std::isnan(advance))
                        break;
                    advance = after(context, static_cast<char16_t>(before), c);
                }
                x += advance;
                before = c;
                row = pairs + c * kAscii;
                if (++i == n)
                    break;
                c = text[i];
            }
            if (i == n)
                break;
        }
        const Kind kind = c < kAscii ? kinds[c] : Kind::Other;
        if (kind == Kind::Plain) { // at the start of a run
            x += first(context, c);
            before = c;
        } else if (kind == Kind::Letter) {
            if (context == kCommon && i > 0)
                return of(line, kLatin); // the figures and punctuation before it are in its run
            const bool afterForeign = context == kForeign;
            qsizetype end = i + 1;
            while (end < n && text[end] < kAscii && kinds[text[end]] == Kind::Letter)
                ++end;
            if (end - i < 2) {
                qreal advance = before == kNoCharacter ? first(kCommon, c)
                                                       : letterAfter(static_cast<char16_t>(before), c);
                if (afterForeign && before != kNoCharacter)
                    advance = std::max(advance, first(kCommon, c)); // the kerning may be lost between runs
                x += advance;
            } else {
                // Letters may join into ligatures, which the characters before and after may kern with:
                // the word is measured whole, with the characters on either side of it.
                if (end < n && text[end] < kAscii && kinds[text[end]] == Kind::Plain)
                    ++end;
                lastWord = &word(before, line.sliced(i, end - i), afterForeign);
                lastWordEnd = end;
                x += lastWord->advance;
                i = end - 1;
            }
            context = kLatin;
            pairs = &after_[context * kAscii * kAscii];
            before = text[i];
        } else if (kind == Kind::Tab) {
            x = nextTabStop(x);
            before = kNoCharacter;
        } else if (kind == Kind::Control) {
            return std::nullopt; // it breaks the line, or is drawn as something else
        } else if (const Glyph& g = glyph(c); g.bounded) {
            if (g.strong) {
                if (context == kCommon && i > 0)
                    return of(line, kForeign); // the figures and punctuation before it are in its run
                context = kForeign;
                pairs = &after_[context * kAscii * kAscii];
            }
            x += g.advance;
            before = kNoCharacter;
        } else {
            return std::nullopt; // shaped with its neighbours
        }
    }
    if (n == 0)
        return 0.0;
    // What the last glyph reaches past its advance.
    const char16_t last = text[n - 1];
    if (lastWord && lastWordEnd == n)
        return x + lastWord->overhang;
    if (last == u'\t')
        return x;
    if (last >= kAscii)
        return x + glyph(last).overhang;
    const char16_t beforeLast = n > 1 ? text[n - 2] : 0;
    const bool pair = beforeLast >= u' ' && beforeLast < kAscii && kinds[beforeLast] != Kind::Control;
    return x + lastOverhang(kinds[last] == Kind::Letter ? kLatin : context, pair ? beforeLast : kNoCharacter,
                            last);
}

bool LineWidthBound::fromAnotherFont(char16_t c) const {
    return c >= kAscii && !glyphs_.empty() && glyphs_[c].measured && !glyphs_[c].inFont;
}

// A character that puts figures and punctuation next to it into its run, for measuring them in
// `context`: none, a Latin capital that kerns with little, a Chinese character.
QString LineWidthBound::runOpener(Context context) {
    static const QString openers[] = {QString(), QStringLiteral("H"), QStringLiteral("一")};
    return openers[context];
}

// The advance of `c` at the start of a run (or after a tab), in a run of `context`.
qreal LineWidthBound::measureFirst(Context context, char16_t c) {
    qreal& known = first_[context * kAscii + c];
    {
        // With the character that opens the run before it and after it: the larger, should the two
        // kern.
        const QString alone(QChar{c});
        const QString opener = runOpener(context);
        const qreal openerAdvance = metrics_.horizontalAdvance(opener);
        known =
            std::max(metrics_.horizontalAdvance(opener + alone), metrics_.horizontalAdvance(alone + opener)) -
            openerAdvance;
    }
    return known;
}

// The advance of `c` after `before` in a run of `context`, kerning included.
qreal LineWidthBound::after(Context context, char16_t before, char16_t c) {
    qreal& known = after_[(context * kAscii + before) * kAscii + c];
    if (known == kNotMeasured)
        known = pairAdvance(context, before, c);
    return known;
}

// The advance of the letter `c` after `before`, kerning included.
qreal LineWidthBound::letterAfter(char16_t before, char16_t c) {
    qreal& known = letterAfter_[before * kAscii + c];
    if (known == kNotMeasured)
        known = pairAdvance(kLatin, before, c);
    return known;
}

qreal LineWidthBound::pairAdvance(Context context, char16_t before, char16_t c) const {
    const QString opened = runOpener(context) + QChar(before);
    return metrics_.horizontalAdvance(opened + QChar(c)) - metrics_.horizontalAdvance(opened);
}

// The advance of a word of ASCII letters with the character after it (if any) and `before` (if any):
// from the end of `before` to the end of the word. After a non-ASCII character the kerning of
// `before` with the word may be lost: the larger of the two advances is taken.
const LineWidthBound::Word& LineWidthBound::word(int before, QStringView letters, bool afterForeign) {
    QString key;
    key.reserve(letters.size() + 2);
    key += QChar(afterForeign ? u'1' : u'0');
    key += QChar(static_cast<char16_t>(before == kNoCharacter ? 0 : before));
    key += letters;
    auto known = words_.constFind(key);
    if (known == words_.cend()) {
        const QString alone = letters.toString();
        Word w;
        w.advance = metrics_.horizontalAdvance(alone);
        w.overhang = std::max(0.0, laidOutLineWidth(alone, font_) - w.advance);
        if (before != kNoCharacter) {
            const QString kerned = QChar(static_cast<char16_t>(before)) + alone;
            const qreal advance =
                metrics_.horizontalAdvance(kerned) - first(kLatin, static_cast<char16_t>(before));
            w.advance = afterForeign ? std::max(w.advance, advance) : advance;
        }
        known = words_.insert(key, w);
    }
    return *known;
}

// How far the layout's width reaches past the advances when the line ends with `c` after `before`
// (kNoCharacter: `c` alone) in a run of `context`: the overhang of the last glyph, which may be a
// ligature of the two.
qreal LineWidthBound::measureLastOverhang(Context context, int before, char16_t c) {
    const int row = before == kNoCharacter ? kAscii : before;
    qreal& known = overhang_[(context * (kAscii + 1) + row) * kAscii + c];
    {
        QString text = runOpener(context);
        if (before != kNoCharacter)
            text += QChar(static_cast<char16_t>(before));
        text += QChar(c);
        known = std::max(0.0, laidOutLineWidth(text, font_) - metrics_.horizontalAdvance(text));
    }
    return known;
}

// A character beyond ASCII, measured when it first occurs.
const LineWidthBound::Glyph& LineWidthBound::glyph(char16_t c) {
    if (glyphs_.empty())
        glyphs_.resize(0x10000);
    Glyph& g = glyphs_[c];
    if (!g.measured) {
        g.measured = true;
        g.bounded = c >= 0x80 && shapedOnItsOwn(c);
        if (g.bounded) {
            const QString text(QChar{c});
            g.strong = QChar(c).script() != QChar::Script_Common;
            g.inFont = metrics_.inFont(QChar(c));
            anotherFontMet_ = anotherFontMet_ || !g.inFont;
            // Its advance in whichever run it falls in: on its own, after a Latin letter or a Chinese
            // character.
            g.advance = metrics_.horizontalAdvance(text);
            for (int context : {kLatin, kForeign})
                g.advance = std::max(g.advance, metrics_.horizontalAdvance(runOpener(context) + text) -
                                                    metrics_.horizontalAdvance(runOpener(context)));
            g.overhang = std::max(0.0, laidOutLineWidth(text, font_) - metrics_.horizontalAdvance(text));
        }
    }
    return g;
}

// Where a tab at `x` runs to: the next tab stop after it.
qreal LineWidthBound::nextTabStop(qreal x) const {
    if (tabStop_ <= 0)
        return x;
    // A layout may take the position a tab starts from up to a pixel further (it rounds it).
    return (std::floor((x + 1) / tabStop_) + 1) * tabStop_;
}

} // namespace ostrel
