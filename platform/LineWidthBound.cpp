#include "platform/LineWidthBound.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {

constexpr qreal kNotMeasured = -std::numeric_limits<qreal>::infinity();
constexpr int kNoCharacter = -1;

bool isPrintableAscii(char16_t c) {
    return c >= u' ' && c < 0x7F;
}

bool isAsciiLetter(int c) {
    const int lower = c | 0x20;
    return lower >= 'a' && lower <= 'z';
}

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
    : font_(font), metrics_(font), tabStop_(laidOutLineWidth(u"\t", font)), first_(kAscii, kNotMeasured),
      after_(kAscii * kAscii, kNotMeasured), overhang_((kAscii + 1) * kAscii, kNotMeasured) {}

std::optional<qreal> LineWidthBound::of(QStringView line) {
    const qsizetype n = line.size();
    qreal x = 0;
    qreal overhang = 0;        // that of the last glyph so far
    int before = kNoCharacter; // the ASCII character before, in the same run of the layout
    bool afterForeign = false; // a non-ASCII character came after the last ASCII letter
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        if (c == u'\t') {
            x = nextTabStop(x);
            overhang = 0;
            before = kNoCharacter;
        } else if (isPrintableAscii(c)) {
            qsizetype end = i + 1;
            while (end < n && isAsciiLetter(line[end].unicode()))
                ++end;
            if (!isAsciiLetter(c) || end - i < 2) {
                qreal advance = before == kNoCharacter ? first(c) : after(static_cast<char16_t>(before), c);
                if (isAsciiLetter(c) && before != kNoCharacter && afterForeign)
                    advance = std::max(advance, first(c)); // the kerning may be lost between runs
                x += advance;
                overhang = lastOverhang(before, c);
            } else {
                // Letters may join into ligatures, which the characters before and after may kern with:
                // the word is measured whole, with the characters on either side of it.
                if (end < n && isPrintableAscii(line[end].unicode()))
                    ++end;
                const Word& w = word(before, line.sliced(i, end - i), afterForeign);
                x += w.advance;
                overhang = w.overhang;
                i = end - 1;
            }
            if (isAsciiLetter(c))
                afterForeign = false;
            before = line[i].unicode();
        } else if (c < 0x80 || !glyph(c).bounded) {
            return std::nullopt; // a control character, or one shaped with its neighbours
        } else {
            const Glyph& g = glyph(c);
            x += g.advance;
            overhang = g.overhang;
            afterForeign = true;
            before = kNoCharacter;
        }
    }
    return x + overhang;
}

bool LineWidthBound::fromAnotherFont(char16_t c) const {
    if (c < 0x80)
        return false;
    const auto known = glyphs_.constFind(c);
    return known != glyphs_.cend() && !known->inFont;
}

// The advance of `c` at the start of a line (or after a tab).
qreal LineWidthBound::first(char16_t c) {
    qreal& known = first_[c];
    if (known == kNotMeasured)
        known = metrics_.horizontalAdvance(QString(QChar(c)));
    return known;
}

// The advance of `c` after `before`, kerning included.
qreal LineWidthBound::after(char16_t before, char16_t c) {
    qreal& known = after_[before * kAscii + c];
    if (known == kNotMeasured) {
        const QChar pair[] = {QChar(before), QChar(c)};
        known = metrics_.horizontalAdvance(QString(pair, 2)) - first(before);
    }
    return known;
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
            const qreal advance = metrics_.horizontalAdvance(kerned) - first(static_cast<char16_t>(before));
            w.advance = afterForeign ? std::max(w.advance, advance) : advance;
        }
        known = words_.insert(key, w);
    }
    return *known;
}

// How far the layout's width reaches past the advances when the line ends with `c` after `before`
// (kNoCharacter: `c` alone): the overhang of the last glyph, which may be a ligature of the two.
qreal LineWidthBound::lastOverhang(int before, char16_t c) {
    const int row = before == kNoCharacter ? kAscii : before;
    qreal& known = overhang_[row * kAscii + c];
    if (known == kNotMeasured) {
        QString text;
        if (before != kNoCharacter)
            text += QChar(static_cast<char16_t>(before));
        text += QChar(c);
        known = std::max(0.0, laidOutLineWidth(text, font_) - metrics_.horizontalAdvance(text));
    }
    return known;
}

const LineWidthBound::Glyph& LineWidthBound::glyph(char16_t c) {
    auto known = glyphs_.find(c);
    if (known == glyphs_.end()) {
        Glyph g;
        g.bounded = shapedOnItsOwn(c);
        if (g.bounded) {
            const QString text(QChar{c});
            g.inFont = metrics_.inFont(QChar(c));
            g.advance = metrics_.horizontalAdvance(text);
            g.overhang = std::max(0.0, laidOutLineWidth(text, font_) - g.advance);
        }
        known = glyphs_.insert(c, g);
    }
    return *known;
}

// Where a tab at `x` runs to: the next tab stop after it.
qreal LineWidthBound::nextTabStop(qreal x) const {
    if (tabStop_ <= 0)
        return x;
    // A layout may take the position a tab starts from up to a pixel further (it rounds it).
    return (std::floor((x + 1) / tabStop_) + 1) * tabStop_;
}

} // namespace ostrel
