/*
 * Turns numbers and texts into Fortran-style fixed-width fields, and runs whole layouts over item
 * lists. Parser turns a layout text into a tree of Node values, which parsedLayout keeps for later
 * calls. Writer then walks that tree, taking the items in order and starting a new line at each
 * slash or reversion. The single-field forms get correctly rounded digits from printed and
 * decimalDigits, and fit turns a number too wide for its field into asterisks. Parser and Writer
 * throw std::invalid_argument on malformed or runaway layouts.
 */
#include "common/format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace strakel::fmt {

namespace {

// A negative width gives an empty string instead of a length error.
std::string stars(int w) {
    return std::string(static_cast<std::size_t>(std::max(w, 0)), '*');
}

// Right-aligns s in w columns, or gives w asterisks when it does not fit.
std::string fit(const std::string& s, int w) {
    // Checked first, so the subtraction below never goes negative: "12345" in 4 columns gives
    // "****".
    if (static_cast<int>(s.size()) > w) return stars(w);
    std::string out(static_cast<std::size_t>(w) - s.size(), ' ');
    out += s;
    return out;
}

bool negative(double v) {
    // signbit, unlike v < 0, sees the sign of -0.0, so the field keeps its minus as printf would.
    return std::signbit(v);
}

// v written as printf's "%.*e" or "%.*f" writes it (the same digits, correctly rounded), without
// printf's cost on every number of a listing.
std::string printed(double v, std::chars_format format, int precision) {
    // The 64-character buffer holds any scientific form and most fixed ones. to_chars reports
    // value_too_large when the buffer is short, and only then is the larger buffer used.
    char local[64];
    if (const auto r = std::to_chars(local, local + sizeof local, v, format, precision);
        r.ec == std::errc())
        return std::string(local, r.ptr);
    // Room for 309 integer digits, the point, the decimals and an exponent.
    std::vector<char> heap(static_cast<std::size_t>(precision) + 330);
    const auto r = std::to_chars(heap.data(), heap.data() + heap.size(), v, format, precision);
    return std::string(heap.data(), r.ptr);
}

// Digits of |v| rounded to d significant digits and the exponent k with |v| = 0.ddd * 10^k.
void decimalDigits(double v, int d, std::string& digits, int& k) {
    // Zero has no exponent to read, so it gets d zeros and k = 0: with d = 3 it is written
    // .000E+00.
    if (v == 0.0) {
        digits.assign(static_cast<std::size_t>(d), '0');
        k = 0;
        return;
    }
    // Scientific form with d - 1 decimals holds exactly d significant digits, already rounded:
    // 1234.6 with d = 4 prints 1.235e+03.
    const std::string text = printed(std::fabs(v), std::chars_format::scientific, d - 1);
    digits.clear();
    std::size_t p = 0;
    // Collects the digits up to the exponent letter, skipping the point.
    for (; text[p] != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(text[p]))) digits += text[p];
    // to_chars puts one digit before the point, and moving the point in front of it adds one:
    // 1.235e+03 gives k = 4, that is 0.1235 * 10^4.
    k = std::atoi(text.c_str() + p + 1) + 1;
}

// Ew.dEe; e = 0 means the default exponent of two digits, or three without the letter E.
std::string expForm(double v, int w, int d, int e) {
    // Non-finite values are written as words, right-aligned, or as asterisks when the field is too
    // narrow for them.
    if (!std::isfinite(v)) return fit(std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf"), w);
    if (d < 1) d = 1;
    std::string digits;
    int k = 0;
    decimalDigits(v, d, digits, k);
    const int ak = std::abs(k);
    std::string ex;
    char sign = k < 0 ? '-' : '+';
    // An explicit exponent width is padded with zeros. An exponent with more digits than e gives
    // asterisks for the whole field: k = 123 with e = 2 gives stars.
    if (e > 0) {
        std::string num = std::to_string(ak);
        if (static_cast<int>(num.size()) > e) return stars(w);
        ex = std::string("E") + sign + std::string(static_cast<std::size_t>(e) - num.size(), '0') +
             num;
    } else if (ak <= 99) {
        // Default form: E, sign and two digits, e.g. k = 4 gives E+04.
        ex = std::string("E") + sign + (ak < 10 ? "0" : "") + std::to_string(ak);
    } else if (ak <= 999) {
        // Three-digit exponents drop the letter: k = -120 is written -120 after the digits.
        ex = std::string(1, sign) + std::to_string(ak);
    } else {
        return stars(w);
    }
    // Sign, leading zero, point, digits, exponent; the leading zero is the first thing dropped
    // when the field is tight.
    const bool minus = negative(v);
    // The zero is written only when it still fits. For -1234.6 as E12.4: 1 + 1 + 4 + 4 = 10
    // characters, plus the zero 11 <= 12, giving " -0.1235E+04". As E10.4 there is no zero:
    // "-.1235E+04".
    const bool zero = static_cast<int>(minus + 1 + digits.size() + ex.size()) + 1 <= w;
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(w, 0)) + 8);
    if (minus) text += '-';
    if (zero) text += '0';
    text += '.';
    text += digits;
    text += ex;
    return fit(text, w);
}

std::string fixedForm(double v, int w, int d) {
    if (!std::isfinite(v)) return fit(std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf"), w);
    // Negative decimals count as none.
    if (d < 0) d = 0;
    // Such values get asterisks without their hundreds of integer digits being printed.
    if (std::fabs(v) >= 1e300) return stars(w);
    // The magnitude is printed and the sign added separately, so -0.0 also keeps its minus through
    // negative().
    std::string body = printed(std::fabs(v), std::chars_format::fixed, d);
    // Fw.0 still writes its point: 12.0 as F4.0 gives " 12.".
    if (d == 0) body += '.';
    const std::string sgn = negative(v) ? "-" : "";
    // The 0 before the point is dropped only when the field is otherwise too narrow: 0.5 as F3.2
    // gives ".50", as F4.2 "0.50".
    if (body.size() > 1 && body[0] == '0' && body[1] == '.' &&
        static_cast<int>(sgn.size() + body.size()) > w)
        body.erase(0, 1);
    return fit(sgn + body, w);
}

std::string generalForm(double v, int w, int d, int e) {
    if (!std::isfinite(v)) return fit(std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf"), w);
    if (d < 1) d = 1;
    // n is the width of the blanks that stand in for the exponent part when the value is written
    // fixed: e + 2 with an explicit exponent width, otherwise 4.
    const int n = e > 0 ? e + 2 : 4;
    // A field too narrow for the trailing blanks holds asterisks only, like any field that
    // cannot hold its value.
    if (w <= n) return stars(w);
    // Zero is always written fixed, with d - 1 decimals.
    if (v == 0.0)
        return fixedForm(v, w - n, d - 1) + std::string(static_cast<std::size_t>(n), ' ');
    std::string digits;
    int k = 0;
    decimalDigits(v, d, digits, k);
    // Fixed form is used when the rounded magnitude lies in 0.1 <= |v| < 10^d. For 123.4 as G12.4,
    // k = 3, so F8.1 gives "   123.4", then four blanks.
    if (k >= 0 && k <= d)
        return fixedForm(v, w - n, d - k) + std::string(static_cast<std::size_t>(n), ' ');
    // Other magnitudes take the whole width in E form.
    return expForm(v, w, d, e);
}

// One edit descriptor or group of a parsed layout.
struct Node {
    enum class Kind { Int, Fixed, Exp, General, Blank, Text, Literal, Slash, Group };
    Kind kind = Kind::Group;
    // The count written before the descriptor; for X, parseItem moves it into w and sets this to
    // 1.
    int repeat = 1;
    int w = 0; // 0 for A without a width
    // d: decimals; e: exponent digits, 0 when the layout gives none.
    int d = 0;
    int e = 0;
    std::string literal;
    // Only a Group has children. Its repeat count applies to the whole list.
    std::vector<Node> children;
    bool isData() const {
        return kind == Kind::Int || kind == Kind::Fixed || kind == Kind::Exp ||
               kind == Kind::General || kind == Kind::Text;
    }
};

// Layouts are the program's own texts; numbers, nesting and output far beyond any of them mark
// a malformed layout, refused like the others rather than left to overflow or run for ever.
constexpr int kMaxLayoutNumber = 9999;
// Counted by parseItem for each parenthesised group, not counting the optional outer parentheses.
constexpr int kMaxLayoutDepth = 64;
// Writer charges one unit per repetition of a node and one per character written. Nested repeat
// counts therefore stop at 2^24 units instead of running on.
constexpr std::size_t kMaxLayoutWork = std::size_t{1} << 24;

// Recursive-descent parser with one cursor p_. parseList reads items up to a ')' or the end, and
// parseItem reads one repeat count and its descriptor. Every error goes through fail, which quotes
// the whole layout.
class Parser {
  public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::vector<Node> parseAll() {
        skipBlanks();
        std::vector<Node> nodes;
        // The outer parentheses are optional.
        if (peek() == '(') {
            // A leading '(' is taken as the outer one only when its matching ')' ends the text,
            // blanks aside. "(I5),(F8.2)" closes early, so the whole text is read as an
            // unparenthesised list of two groups.
            std::size_t depth = 0, close = std::string_view::npos;
            for (std::size_t i = p_; i < s_.size(); ++i) {
                // Quoted literals are skipped, with '' as a doubled quote, so parentheses inside
                // them are not counted.
                if (s_[i] == '\'') {
                    for (++i; i < s_.size(); ++i) {
                        if (s_[i] == '\'' && i + 1 < s_.size() && s_[i + 1] == '\'')
                            ++i;
                        else if (s_[i] == '\'')
                            break;
                    }
                    continue;
                }
                if (s_[i] == '(') ++depth;
                if (s_[i] == ')' && --depth == 0) {
                    close = i;
                    break;
                }
            }
            bool outer = close != std::string_view::npos;
            // Only blanks may follow the matching ')'.
            for (std::size_t i = close + 1; outer && i < s_.size(); ++i)
                if (s_[i] != ' ') outer = false;
            if (outer) {
                // Stepping past the '(' lets parseList(true) stop at its matching ')'.
                ++p_;
                nodes = parseList(true);
                return nodes;
            }
        }
        nodes = parseList(false);
        return nodes;
    }

  private:
    std::string_view s_;
    std::size_t p_ = 0;
    int depth_ = 0;

    char peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    void skipBlanks() {
        while (p_ < s_.size() && s_[p_] == ' ')
            ++p_;
    }
    [[noreturn]] void fail(const char* what) const {
        throw std::invalid_argument(std::string("layout: ") + what + " in \"" + std::string(s_) +
                                    "\"");
    }
    // Returns -1 when no digit is at the cursor, so callers can tell a missing count or width from
    // 0. The check inside the loop fails at the digit that passes 9999, before v can overflow.
    int number() {
        int v = 0;
        bool any = false;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            v = v * 10 + (peek() - '0');
            if (v > kMaxLayoutNumber) fail("number too large");
            ++p_;
            any = true;
        }
        return any ? v : -1;
    }

    // closed means a ')' must end this list: the end of the text is then an error, and otherwise a
    // ')' is. Commas only separate, and may be repeated or left out.
    std::vector<Node> parseList(bool closed) {
        std::vector<Node> nodes;
        for (;;) {
            skipBlanks();
            const char c = peek();
            if (c == '\0') {
                if (closed) fail("missing ')'");
                return nodes;
            }
            if (c == ')') {
                if (!closed) fail("unbalanced ')'");
                ++p_;
                return nodes;
            }
            if (c == ',') {
                ++p_;
                continue;
            }
            // A slash needs no comma around it and does not end the list.
            if (c == '/') {
                ++p_;
                Node slash;
                slash.kind = Node::Kind::Slash;
                nodes.push_back(slash);
                continue;
            }
            nodes.push_back(parseItem());
        }
    }

    Node parseItem() {
        const int r = number();
        skipBlanks();
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
        Node n;
        // Without a count the item is written once.
        n.repeat = r < 0 ? 1 : r;
        if (c == '(') {
            ++p_;
            // depth_ counts open groups: it rises before the nested list and falls once that list
            // has read its ')'.
            if (++depth_ > kMaxLayoutDepth) fail("groups nested too deeply");
            n.children = parseList(true);
            --depth_;
            return n;
        }
        // A literal also takes the repeat count. A doubled quote inside stands for one quote:
        // 'it''s' gives it's.
        if (c == '\'') {
            ++p_;
            n.kind = Node::Kind::Literal;
            for (;;) {
                if (p_ >= s_.size()) fail("unterminated literal");
                if (s_[p_] == '\'') {
                    if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
                        n.literal += '\'';
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                n.literal += s_[p_++];
            }
            return n;
        }
        if (c == '/') {
            ++p_;
            n.kind = Node::Kind::Slash;
            return n;
        }
        // The letter is consumed before it is checked. An unknown one fails.
        ++p_;
        switch (c) {
        // The count is the number of blanks: 3X becomes one Blank node of width 3, and X alone
        // gives 1.
        case 'X':
            n.kind = Node::Kind::Blank;
            n.w = n.repeat;
            n.repeat = 1;
            return n;
        case 'A':
            n.kind = Node::Kind::Text;
            // A without a width leaves w = 0, which field writes as the whole text.
            n.w = std::max(number(), 0);
            return n;
        case 'I':
        case 'F':
        case 'E':
        case 'G':
            break;
        default:
            fail("unknown edit descriptor");
        }
        n.kind = c == 'I'   ? Node::Kind::Int
                 : c == 'F' ? Node::Kind::Fixed
                 : c == 'E' ? Node::Kind::Exp
                            : Node::Kind::General;
        // Number descriptors need a width. Decimals are optional after a '.'.
        n.w = number();
        if (n.w < 0) fail("missing width");
        if (peek() == '.') {
            ++p_;
            n.d = number();
            if (n.d < 0) fail("missing digits");
        }
        // An exponent width is read only from an E followed by a digit, and never for I: "G12.4E3"
        // gives e = 3.
        if (std::toupper(static_cast<unsigned char>(peek())) == 'E' && n.kind != Node::Kind::Int &&
            p_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_ + 1]))) {
            ++p_;
            n.e = number();
        }
        return n;
    }
};

// Writes the items through a parsed layout. It holds the finished lines, the current line, the
// next item's index and the pending blanks, and serves one run.
class Writer {
  public:
    // Holds a reference: the items must outlive the run, as they do within layoutLines.
    Writer(const std::vector<Item>& items) : items_(items) {}

    std::vector<std::string> run(const std::vector<Node>& nodes) {
        // Reversion restarts at the last parenthesised group of the outer level.
        std::size_t revert = 0;
        // revert stays 0 when the outer level has no group, so the whole layout repeats. "(1X,I5)"
        // with items 1 and 2 gives two lines, "    1" and "    2".
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].kind == Node::Kind::Group) revert = i;
        std::size_t start = 0;
        for (;;) {
            // The item index at the start of the pass, used to find a pass that took no item.
            const std::size_t used = next_;
            bool stopped = false;
            for (std::size_t i = start; i < nodes.size() && !stopped; ++i)
                stopped = !emit(nodes[i]);
            // Stops when a data field found no item, or when a finished pass used the last item.
            // Literals met before that point are already on the line.
            if (stopped || next_ >= items_.size()) break;
            // A layout without data fields would repeat for ever.
            if (next_ == used) break;
            newLine();
            start = revert;
        }
        // The last line is kept even when it is empty, so an empty layout still gives one line.
        lines_.push_back(line_);
        return lines_;
    }

  private:
    const std::vector<Item>& items_;
    std::size_t next_ = 0;
    std::vector<std::string> lines_;
    std::string line_;
    // nX only moves the position: its blanks appear when something follows on the line.
    std::size_t pending_blanks_ = 0;
    // Steps and characters so far, against kMaxLayoutWork.
    std::size_t work_ = 0;

    // The total is never reset within a run, so the limit bounds the whole output.
    void spend(std::size_t n) {
        work_ += n;
        if (work_ > kMaxLayoutWork) throw std::invalid_argument("layout: output too long");
    }

    // Blanks still pending at the end of a line are dropped.
    void newLine() {
        lines_.push_back(line_);
        line_.clear();
        pending_blanks_ = 0;
    }
    // Pending blanks are charged together with the text, since both are written here.
    void put(const std::string& text) {
        spend(pending_blanks_ + text.size());
        line_.append(pending_blanks_, ' ');
        pending_blanks_ = 0;
        line_ += text;
    }

    // Returns false when a data field finds no item left, which ends the layout.
    bool emit(const Node& n) {
        // Each repetition costs a unit even when it writes nothing, so empty groups with large
        // counts still reach the limit.
        for (int r = 0; r < n.repeat; ++r) {
            spend(1);
            switch (n.kind) {
            case Node::Kind::Group:
                // A group that runs out of items passes false up, so the walk stops in the middle
                // of the group.
                for (const Node& c : n.children)
                    if (!emit(c)) return false;
                break;
            case Node::Kind::Slash:
                newLine();
                break;
            case Node::Kind::Blank:
                pending_blanks_ += static_cast<std::size_t>(n.w);
                break;
            case Node::Kind::Literal:
                put(n.literal);
                break;
            case Node::Kind::Int:
            case Node::Kind::Fixed:
            case Node::Kind::Exp:
            case Node::Kind::General:
            case Node::Kind::Text:
                if (next_ >= items_.size()) return false;
                put(field(n, items_[next_++]));
                break;
            }
        }
        return true;
    }

    static std::string field(const Node& n, const Item& it) {
        const auto& item = it.value;
        if (const auto* t = std::get_if<std::string>(&item)) {
            // A text given to a number descriptor shows asterisks.
            if (n.kind != Node::Kind::Text) return stars(n.w);
            if (n.w == 0) return *t;
            // A longer text keeps its first w characters, and a shorter one is right-aligned:
            // "abc" in A5 gives "  abc".
            if (static_cast<int>(t->size()) >= n.w)
                return t->substr(0, static_cast<std::size_t>(n.w));
            return std::string(static_cast<std::size_t>(n.w) - t->size(), ' ') + *t;
        }
        const bool is_int = std::holds_alternative<long long>(item);
        // Integers are converted to double for the real descriptors.
        const double v =
            is_int ? static_cast<double>(std::get<long long>(item)) : std::get<double>(item);
        switch (n.kind) {
        case Node::Kind::Int:
            if (is_int) return I(std::get<long long>(item), n.w);
            return std::isfinite(v) && std::fabs(v) < 9e18 ? I(static_cast<long long>(v), n.w)
                                                           : stars(n.w);
        case Node::Kind::Fixed:
            return F(v, n.w, n.d);
        case Node::Kind::Exp:
            return expForm(v, n.w, n.d, n.e);
        case Node::Kind::General:
            if (is_int) return I(std::get<long long>(item), n.w);
            return generalForm(v, n.w, n.d, n.e);
        case Node::Kind::Text:
            // A number in an A field shows asterisks.
            return stars(n.w);
        case Node::Kind::Blank:
        case Node::Kind::Literal:
        case Node::Kind::Slash:
        case Node::Kind::Group:
            break;
        }
        // The other kinds never come here, because emit calls field only for data fields.
        return {};
    }
};

} // namespace

// The minus counts in the width: -42 as I3 gives "-42", as I2 "**".
std::string I(long long v, int w) {
    return fit(std::to_string(v), w);
}
std::string F(double v, int w, int d) {
    return fixedForm(v, w, d);
}
// E12.4 of 0.000123 gives "  0.1230E-03".
std::string E(double v, int w, int d) {
    return expForm(v, w, d, 0);
}
// With no exponent width, four blanks follow a value written fixed.
std::string G(double v, int w, int d) {
    return generalForm(v, w, d, 0);
}

namespace {

// The transparent hash, together with std::equal_to<>, lets find take a string_view without
// building a std::string.
struct LayoutHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The layouts are the program's own texts, written once per line of a listing: each is
// parsed on its first use and kept. A malformed layout throws and is not kept.
const std::vector<Node>& parsedLayout(std::string_view layout) {
    // Clearing the store invalidates references handed out earlier. The only caller, layoutLines,
    // uses its reference at once.
    constexpr std::size_t kKeptLayouts = 4096;
    static std::unordered_map<std::string, std::vector<Node>, LayoutHash, std::equal_to<>> kept;
    if (const auto it = kept.find(layout); it != kept.end()) return it->second;
    std::vector<Node> nodes = Parser(layout).parseAll();
    // Layouts made up at run time must not grow the store without end.
    if (kept.size() >= kKeptLayouts) kept.clear();
    return kept.emplace(std::string(layout), std::move(nodes)).first->second;
}

} // namespace

std::vector<std::string> layoutLines(std::string_view layout, const std::vector<Item>& items) {
    // The Writer is a temporary, and the items outlive it for the whole call.
    return Writer(items).run(parsedLayout(layout));
}

std::string layout(std::string_view layout, const std::vector<Item>& items) {
    auto lines = layoutLines(layout, items);
    // A single line is moved out without joining.
    if (lines.size() == 1) return std::move(lines.front());
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

} // namespace strakel::fmt
