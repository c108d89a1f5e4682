#!/usr/bin/env python3
"""Writes src/graphics/stroke_font_data.cpp, the stroke font of the vector text.

Usage: make_stroke_font.py JHF_DIR OUTPUT.cpp

JHF_DIR holds the Hershey font files of the hershey-fonts-data package
(rowmans.jhf, greeks.jhf, mathlow.jhf). Letters, punctuation and symbols come from
them; blank, minus, full stop and the digits are drawn here by hand in the font's
own octagonal style. Every glyph is laid out on the text grid: x 0..96 is one
character width, y = 32 the baseline and y = 96 the height of capitals.

Set 1 is ASCII 32..126. Set 2 (switched in by "{{") puts Greek letters where the
usual symbol-font layout has them (a alpha, b beta, d delta, e epsilon, s sigma,
t tau, q theta, ...), a few engineering signs on '@' (degree), '#' (plus-minus),
'*' (times), '<' and '>' (less or greater than or equal), '\\' (infinity) and
'`' (partial), and shares every other glyph with set 1 (Greek capitals that look
like Latin ones among them).

The whole font must fit the 1100 words of LCHSET, and a glyph may have at most
40 points, so curves are thinned with one Douglas-Peucker tolerance for the font,
the smallest that fits.

Licence of the font data: the Hershey Fonts were originally created by
Dr. A. V. Hershey while working at the U. S. National Bureau of Standards. The
format of the font data in this distribution was originally created by
James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.
They may be used by anyone for any purpose and converted into any format other
than the one distributed by the U.S. NTIS.
"""
import math
import os
import sys

WORDS = 1100
MAX_POINTS = 40  # including the closing end point
END = (127, 0)

# Glyphs given point by point: (x, y, pen); pen 1 draws to the point, 0 moves.
def pts(*seq):
    """Builds a glyph from "m"/"d" markers and points: pts('m', (0,64), 'd', (96,64))."""
    out, pen = [], 0
    for s in seq:
        if s == 'm':
            pen = 0
        elif s == 'd':
            pen = 1
        else:
            out.append((s[0], s[1], pen))
            pen = 1
    return out

HAND = {
    ' ': [],
    '-': pts('m', (0, 64), (96, 64)),
    '.': pts('m', (48, 36), (46, 34), (48, 32), (50, 34), (46, 36)),
    '0': pts('m', (96, 88), (64, 96), (32, 96), (0, 88), (0, 40), (32, 32), (64, 32),
             (96, 40), (96, 88), (0, 40)),
    '1': pts('m', (30, 88), (48, 96), (48, 32), 'm', (30, 32), (66, 32)),
    '2': pts('m', (0, 88), (32, 96), (64, 96), (96, 88), (96, 72), (0, 40), (0, 32),
             (96, 32)),
    '3': pts('m', (0, 96), (96, 96), (40, 64), (64, 64), (96, 56), (96, 40), (64, 32),
             (32, 32), (0, 40)),
    '4': pts('m', (72, 32), (72, 96), (0, 48), (96, 48)),
    '5': pts('m', (96, 96), (8, 96), (0, 64), (32, 68), (64, 68), (96, 60), (96, 40),
             (64, 32), (32, 32), (0, 40)),
    '6': pts('m', (96, 88), (64, 96), (32, 96), (0, 88), (0, 40), (32, 32), (64, 32),
             (96, 40), (96, 56), (64, 64), (32, 64), (0, 56)),
    '7': pts('m', (0, 96), (96, 96), (32, 32)),
    '8': pts('m', (32, 64), (0, 72), (0, 88), (32, 96), (64, 96), (96, 88), (96, 72),
             (64, 64), (32, 64), (0, 56), (0, 40), (32, 32), (64, 32), (96, 40), (96, 56),
             (64, 64)),
    '9': pts('m', (0, 40), (32, 32), (64, 32), (96, 40), (96, 88), (64, 96), (32, 96),
             (0, 88), (0, 72), (32, 64), (64, 64), (96, 72)),
    '^': pts('m', (16, 72), (48, 96), (80, 72)),
    '{': pts('m', (64, 110), (48, 106), (42, 98), (42, 70), (36, 62), (24, 60), (36, 58),
             (42, 50), (42, 22), (48, 14), (64, 10)),
    '}': pts('m', (32, 110), (48, 106), (54, 98), (54, 70), (60, 62), (72, 60), (60, 58),
             (54, 50), (54, 22), (48, 14), (32, 10)),
    'A': pts('m', (0, 32), (48, 96), (96, 32), 'm', (18, 58), (78, 58)),
    'E': pts('m', (96, 96), (0, 96), (0, 32), (96, 32), 'm', (0, 64), (60, 64)),
}

# Set 2: character -> (file, character in that file) for glyphs of their own; every
# other character shares its set 1 glyph.
GREEK_LOWER = dict(zip("abgdezhqiklmnxoprstufcyw", "abcdefghijklmnopqrstuvwx"))
GREEK_UPPER = dict(zip("GDQLXPSUFYW", "CDHKNPRTUWX"))
SET2 = {}
for sym, row in GREEK_LOWER.items():
    SET2[sym] = ('greeks', row)
for sym, row in GREEK_UPPER.items():
    SET2[sym] = ('greeks', row)
SET2['j'] = ('greeks', 'u')  # phi, both forms
# Greek letters that look like Latin ones share their glyphs.
SET2['o'] = ('share', 'o')   # omicron
SET2['C'] = ('share', 'X')   # chi
SET2['R'] = ('share', 'P')   # rho
SET2['@'] = ('greeks', chr(127))   # degree
SET2['#'] = ('mathlow', '!')       # plus-minus
SET2['*'] = ('mathlow', '#')       # times
SET2['<'] = ('mathlow', '&')       # less than or equal
SET2['>'] = ('mathlow', "'")       # greater than or equal
SET2['\\'] = ('mathlow', '_')      # infinity
SET2['`'] = ('mathlow', 'm')       # partial
# Glyphs drawn with a doubled pen in the Roman simplex font keep only their first stroke.
FIRST_STROKES = {('rowmans', '~'): 1}


def read_jhf(path):
    """Returns the 96 glyphs of a .jhf file (codes 32..127) as lists of strokes in
    Hershey units (x right, y down, origin at the glyph centre)."""
    with open(path, encoding='ascii') as f:
        text = f.read().replace('\r', '')
    glyphs, pos = [], 0
    lines = text.split('\n')
    buf = ''
    for line in lines:
        buf += line
        if len(buf) < 8:
            continue
        count = int(buf[5:8])
        if len(buf) < 8 + 2 * count:
            continue  # the record goes on in the next line
        body = buf[8:8 + 2 * count]
        buf = ''
        strokes, cur = [], []
        for i in range(2, len(body), 2):
            pair = body[i:i + 2]
            if pair == ' R':
                if cur:
                    strokes.append(cur)
                cur = []
            else:
                cur.append((ord(pair[0]) - ord('R'), ord(pair[1]) - ord('R')))
        if cur:
            strokes.append(cur)
        glyphs.append(strokes)
    return glyphs


def to_grid(strokes):
    """Hershey units to the text grid: capitals 21 units high become 64, the ink is
    centred on x = 48 and six grid units per Hershey unit, narrowed to fit 0..96."""
    xs = [p[0] for s in strokes for p in s]
    if not xs:
        return []
    cx = (min(xs) + max(xs)) / 2
    width = max(xs) - min(xs)
    sx = 6.0 if width * 6.0 <= 96 else 96.0 / width
    sy = 64.0 / 21.0
    out = []
    for s in strokes:
        g = [(48 + (x - cx) * sx, 32 + (9 - y) * sy) for x, y in s]
        out.append(g)
    return out


def dp(points, tol):
    """Douglas-Peucker thinning of one polyline of real points."""
    if len(points) < 3:
        return list(points)
    ax, ay = points[0]
    bx, by = points[-1]
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    best, far = -1.0, 0
    for i in range(1, len(points) - 1):
        px, py = points[i]
        if length < 1e-9:
            d = math.hypot(px - ax, py - ay)
        else:
            d = abs(dx * (py - ay) - dy * (px - ax)) / length
        if d > best:
            best, far = d, i
    if best <= tol:
        return [points[0], points[-1]]
    left = dp(points[:far + 1], tol)
    return left[:-1] + dp(points[far:], tol)


def quantise(strokes, tol):
    """Thins and rounds a glyph to (x, y, pen) points."""
    out = []
    for s in strokes:
        if len(s) > 3 and math.dist(s[0], s[-1]) < 1e-9:
            # a closed curve: thin the two halves so both ends stay fixed
            half = len(s) // 2
            thin = dp(s[:half + 1], tol)[:-1] + dp(s[half:], tol)
        else:
            thin = dp(s, tol)
        pen = 0
        last = None
        for x, y in thin:
            q = (min(max(int(round(x)), 0), 126), min(max(int(round(y)), 0), 126))
            if q == last and pen:
                continue
            out.append((q[0], q[1], pen))
            last, pen = q, 1
    return out


def encode(points):
    """Packs the points and the closing end point into 32-bit words."""
    seq = [(x | (pen << 7), y) for x, y, pen in points]
    seq.append((END[0], END[1] | 0x80))
    if len(seq) % 2:
        seq.append((0, 0))
    words = []
    for i in range(0, len(seq), 2):
        (x1, y1), (x2, y2) = seq[i], seq[i + 1]
        w = x1 | (y1 << 8) | (x2 << 16) | (y2 << 24)
        words.append(w - (1 << 32) if w >= 1 << 31 else w)
    return words


def build(jhf_dir):
    fonts = {name: read_jhf(os.path.join(jhf_dir, name + '.jhf'))
             for name in ('rowmans', 'greeks', 'mathlow')}

    def hershey(name, ch):
        strokes = fonts[name][ord(ch) - 32]
        return to_grid(strokes[:FIRST_STROKES.get((name, ch), len(strokes))])

    # The distinct glyphs in order of first use; each glyph number refers to one.
    sources = []     # (key, hand points or grid strokes)
    index = {}
    glyph_src = []   # per glyph number 1..190: key

    def use(key, make):
        if key not in index:
            index[key] = len(sources)
            sources.append((key, make()))
        glyph_src.append(key)

    for code in range(32, 127):
        ch = chr(code)
        if ch in HAND:
            use(('hand', ch), lambda ch=ch: HAND[ch])
        else:
            use(('rowmans', ch), lambda ch=ch: hershey('rowmans', ch))
    for code in range(32, 127):
        ch = chr(code)
        src = SET2.get(ch)
        if src is None:
            glyph_src.append(glyph_src[code - 32])
        elif src[0] == 'share':
            glyph_src.append(glyph_src[ord(src[1]) - 32])
        else:
            use(src, lambda src=src: hershey(*src))

    def glyph_points(make, tol):
        if make and isinstance(make[0], tuple) and len(make[0]) == 3:
            return make  # hand-drawn, exact
        pts_ = quantise(make, tol)
        t = tol
        while len(pts_) + 1 > MAX_POINTS:
            t += 0.25
            pts_ = quantise(make, t)
        return pts_

    def total(tol):
        return sum(len(encode(glyph_points(m, tol))) for _, m in sources)

    lo, hi = 0.0, 16.0
    if total(hi) > WORDS:
        sys.exit('the font does not fit LCHSET even when thinned hard')
    for _ in range(40):
        mid = (lo + hi) / 2
        if total(mid) <= WORDS:
            hi = mid
        else:
            lo = mid
    tol = hi

    words, start, blocks = [], {}, []
    for key, make in sources:
        start[key] = len(words) + 1
        enc = encode(glyph_points(make, tol))
        blocks.append((key, enc))
        words.extend(enc)
    lchrs = [start[k] for k in glyph_src]
    return lchrs, blocks, len(words), tol


def describe(key):
    kind, ch = key
    name = {'hand': 'drawn here', 'rowmans': 'Roman simplex', 'greeks': 'Greek simplex',
            'mathlow': 'math'}[kind]
    shown = repr(ch) if 32 <= ord(ch) < 127 else f'code {ord(ch)}'
    return f'{shown}, {name}'


def write(path, lchrs, blocks, used, tol):
    lines = []
    for g in range(0, len(lchrs), 10):
        first = g + 1
        lines.append('        ' + ', '.join(f'{v:4d}' for v in lchrs[g:g + 10]) +
                     f',  // glyphs {first}..{min(first + 9, len(lchrs))}')
    chrs = '\n'.join(lines)
    lines = []
    for key, enc in blocks:
        for i in range(0, len(enc), 6):
            row = '        ' + ', '.join(str(v) for v in enc[i:i + 6]) + ','
            if i == 0:
                row += f'  // {describe(key)}'
            lines.append(row)
    lines.append(f'        // {WORDS - used} spare words')
    chset = '\n'.join(lines)
    with open(path, 'w', encoding='ascii') as f:
        f.write(f"""// Generated by tools/stroke_font/make_stroke_font.py; do not edit.
// Glyph shapes from the Hershey Fonts, originally created by Dr. A. V. Hershey while
// working at the U. S. National Bureau of Standards; data format originally created by
// James Hurt, Cognition, Inc. Curves thinned with tolerance {tol:.3f} grid units;
// {used} of {WORDS} words used.
#include "graphics/stroke_font.h"

namespace strakel::graphics {{

// clang-format off
const CharsRecord CHARS = {{
    {{{{
{chrs}
    }}}},
    {{{{
{chset}
    }}}},
    0,
}};
// clang-format on

}} // namespace strakel::graphics
""")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lchrs, blocks, used, tol = build(sys.argv[1])
    write(sys.argv[2], lchrs, blocks, used, tol)
    print(f'{used} words, tolerance {tol:.3f}')


if __name__ == '__main__':
    main()
