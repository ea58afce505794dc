#pragma once
// How wide a one-line text is laid out in a font, as an item view lays out a row's text (QTextLayout,
// no wrapping, tab stops every tab stop distance), and a cheap upper bound of that width, so that of
// many lines only those that may be the widest need laying out.
//
// The bound adds up the advances a layout gives the line's characters. A printable ASCII character
// after another takes its advance moved by the kerning of the pair, measured once per pair in the
// run of the layout it falls in (a font may give figures and punctuation other glyphs and kerning
// after a letter or a Chinese character than on their own; those at the start of a line fall in the
// run of the first letter or Chinese character after them); a word
// of two or more ASCII letters, which a font may join into ligatures, is measured whole with the
// characters on either side (once per such piece); a letter after figures or punctuation that
// follow a non-ASCII character starts a run of its own in the layout, which may drop the kerning of
// that pair: it takes the larger of its kerned and its own advance. Chinese, kana, Hangul and the
// punctuation and symbols common to all scripts take the largest advance they have on their own or
// after a letter or a Chinese character, with no kerning against their neighbours; a tab runs to the tab stop
// after the bound so far (a pixel to spare, as a layout rounds the position); the last glyph adds what it
// reaches past its advance (its overhang, as the layout counts it). Approximation: equal to the laid-out
// width for lines of printable ASCII whose kerning reaches no further than a pair or a word; above it by what
// the runs drop and by the spare pixel before a tab. Lines with characters whose shaping depends on their
// neighbours otherwise (letters beyond ASCII, complex scripts, combining marks, characters beyond the first
// 65,536) or that break the line (control characters) get no bound: they must be laid out.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <limits>
#include <optional>
#include <vector>

namespace ostrel {

// The width a one-line `text` takes in `font` as an item view lays it out (its natural text width).
qreal laidOutLineWidth(QStringView text, const QFont& font);

class LineWidthBound {
public:
    explicit LineWidthBound(const QFont& font);

    const QFont& font() const { return font_; }

    // An upper bound of laidOutLineWidth(line, font()), or nothing when the line must be laid out.
    std::optional<qreal> of(QStringView line) { return of(line, kCommon); }

    // Whether `c` (of a line that had a bound) is drawn in a font other than font(), whose line
    // height may differ.
    bool fromAnotherFont(char16_t c) const;
    // Whether any character so far was.
    bool anotherFontMet() const { return anotherFontMet_; }

private:
    static constexpr int kAscii = 128;
    // The run of a layout that figures and punctuation fall in: with no letter or Chinese before or
    // after them, after a letter (or before the first), after a Chinese character (or before the first):
    // a font may give them other glyphs in each (tabular or proportional figures) and other kerning.
    using Context = int;
    static constexpr Context kCommon = 0, kLatin = 1, kForeign = 2, kContexts = 3;

    // A character outside ASCII, measured on its own.
    struct Glyph {
        bool measured = false;
        bool bounded = false; // shaped without regard to its neighbours
        bool strong = false;  // of a script of its own (Chinese, kana, Hangul), not common to all
        bool inFont = true;   // in font() rather than a fallback font
        qreal advance = 0;
        qreal overhang = 0;
    };

    static QString runOpener(Context context);
    std::optional<qreal> of(QStringView line, Context leading);
    static constexpr qreal kNotMeasured = -std::numeric_limits<qreal>::infinity();
    static constexpr int kNoCharacter = -1;

    qreal first(Context context, char16_t c) {
        const qreal known = first_[context * kAscii + c];
        return known != kNotMeasured ? known : measureFirst(context, c);
    }
    qreal measureFirst(Context context, char16_t c);
    qreal after(Context context, char16_t before, char16_t c);
    qreal letterAfter(char16_t before, char16_t c);
    qreal pairAdvance(Context context, char16_t before, char16_t c) const;
    struct Word {
        qreal advance = 0;
        qreal overhang = 0;
    };
    const Word& word(int before, QStringView letters, bool afterForeign);
    qreal lastOverhang(Context context, int before, char16_t c) {
        const int row = before == kNoCharacter ? kAscii : before;
        const qreal known = overhang_[(context * (kAscii + 1) + row) * kAscii + c];
        return known != kNotMeasured ? known : measureLastOverhang(context, before, c);
    }
    qreal measureLastOverhang(Context context, int before, char16_t c);
    const Glyph& glyph(char16_t c);
    qreal nextTabStop(qreal x) const;

    QFont font_;
    QFontMetricsF metrics_;
    qreal tabStop_;
    std::vector<qreal> first_;       // by context and ASCII character
    std::vector<qreal> after_;       // by context, the ASCII character before and a figure or punctuation
    std::vector<qreal> letterAfter_; // by the ASCII character before and a letter
    std::vector<qreal> overhang_;    // of the last of two ASCII characters, by context and both
    QHash<QString, Word> words_;     // ASCII words with the characters around them
    std::vector<Glyph> glyphs_;      // by character beyond ASCII, once one occurs
    bool anotherFontMet_ = false;
};

} // namespace ostrel
