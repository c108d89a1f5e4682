#pragma once
// The factorisation's block kernels for one vector width, included only by the kernel files
// (skyline_kernel_*.cpp), each compiled for its own instruction set. Everything here has
// internal linkage, so no kernel file lends another a function built for a wider machine.
#include <cstddef>
#include <cstring>

#include "analysis/skyline_kernels.h"

namespace strakel::analysis {
namespace {

// The reduction of column j by a finished column i is the dot product of the stored factors
// L(m..i-1, i) with the reduced entries w(m..i-1) of column j, m = max(r_i, r_j), summed as
// `dot` sums: four partial sums s_q over the terms m+q, m+q+4, ... taken while four whole
// terms remain, the last (i-m) mod 4 terms added to s0 in turn, then (s0+s1)+(s2+s3).
//
// The blocked reduction keeps those sums exactly, for a block of columns at once, one vector
// lane per column. Partial sums are held by row class (r mod 4), which gathers the same terms in
// the same order as s_q; terms outside a column's range are exact zeros (its scratch entries are
// zero there), which leave a sum unchanged. At the end of a row the classes are turned into
// s_0..s_3 by each column's m mod 4 and the trailing terms are added to s_0. Products and sums
// are separate roundings (the kernel files are built without fused multiply-adds), so every
// vector width gives the same bits as the plain loop.
// A block is as wide as the machine's vectors: one lane per column.
template <int W> struct Vectors;
template <> struct Vectors<2> {
    using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
    using Masks = long long __attribute__((vector_size(2 * sizeof(long long))));
    using Ints = int __attribute__((vector_size(2 * sizeof(int))));
};
template <> struct Vectors<4> {
    using Lanes = double __attribute__((vector_size(4 * sizeof(double))));
    using Masks = long long __attribute__((vector_size(4 * sizeof(long long))));
    using Ints = int __attribute__((vector_size(4 * sizeof(int))));
};
template <> struct Vectors<8> {
    using Lanes = double __attribute__((vector_size(8 * sizeof(double))));
    using Masks = long long __attribute__((vector_size(8 * sizeof(long long))));
    using Ints = int __attribute__((vector_size(8 * sizeof(int))));
};

template <class V, class P> [[gnu::always_inline]] inline V loadAs(const P* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V> [[gnu::always_inline]] inline void storeAs(double* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// Every lane x. (Adding x to a zero vector would turn -0 into +0.)
template <class V, class T> [[gnu::always_inline]] inline V splat(T x) {
    V v;
    for (unsigned q = 0; q < sizeof v / sizeof x; ++q)
        v[q] = x;
    return v;
}

// std::max would be an out-of-line function shared between the kernel files.
inline int larger(int a, int b) {
    return a < b ? b : a;
}

// For rows [lo, hi) before the block: the factors L = w / pivot of every column, and the
// columns' pivots D reduced by L * w in row order, as the column-by-column loop does. pivot
// holds 1 at restrained rows, whose scratch entries are zero and so change nothing.
template <int W>
[[gnu::always_inline]] inline void divideRowsOf(const double* scratch, double* L,
                                                const double* pivot, int lo, int hi, double* D) {
    using Lanes = typename Vectors<W>::Lanes;
    Lanes d = loadAs<Lanes>(D);
    for (int i = lo; i < hi; ++i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * W;
        const Lanes w = loadAs<Lanes>(scratch + at);
        const Lanes l = w / splat<Lanes>(pivot[i]);
        storeAs(L + at, l);
        d -= l * w;
    }
    storeAs(D, d);
}

// For each free row i in [lo, hi), lo > R: the block's columns (first rows firstRows[k]; a
// column whose first row is i or later takes no part) are reduced by finished column i. The
// scratch holds the block's rows from R, the lowest first row of its columns. Meanwhile the
// cache lines from ahead are fetched, one a row.
template <int W>
[[gnu::always_inline]] inline void
reduceRowsOf(const double* a, const int* ld, const int* fix, int lo, int hi, const int* firstRows,
             int R, double* scratch, const double* ahead, int aheadLines) {
    using Lanes = typename Vectors<W>::Lanes;
    using Masks = typename Vectors<W>::Masks;
    using Ints = typename Vectors<W>::Ints;
    const auto keep = [](Lanes v, Masks m) __attribute__((always_inline)) {
        return reinterpret_cast<Lanes>(reinterpret_cast<Masks>(v) & m);
    };
    const auto widen = [](Ints m) __attribute__((always_inline)) {
        return __builtin_convertvector(m, Masks);
    };
    const Ints rk = loadAs<Ints>(firstRows);
    int fetched = 0;
    const auto row = [scratch](int r) __attribute__((always_inline)) {
        return loadAs<Lanes>(scratch + static_cast<std::ptrdiff_t>(r) * W);
    };
    // Per column: m = max(r_i, r_k), f = m mod 4, and (i - m) mod 4 trailing terms. A column
    // that row i does not reach (i <= r_k) has only zero scratch entries before i, so whatever
    // it is given, its sums stay zero. For rows with r_i <= R, m = r_k in every column: f and
    // the trailing masks by i mod 4 are the block's own.
    struct Classes {
        Masks odd, high;   // f's low and high bit
        Masks trailing[3]; // trailing[d - 1]: row i - d is a trailing term
    };
    const auto classesFor = [&](Ints m, int i) __attribute__((always_inline)) {
        const Ints trailing = (splat<Ints>(i) - m) & 3;
        return Classes{widen((m & 1) != 0),
                       widen((m & 2) != 0),
                       {widen(trailing >= splat<Ints>(1)), widen(trailing >= splat<Ints>(2)),
                        widen(trailing >= splat<Ints>(3))}};
    };
    const Classes blockClasses[4] = {classesFor(rk, 0), classesFor(rk, 1), classesFor(rk, 2),
                                     classesFor(rk, 3)};
    for (int i = lo; i < hi; ++i) {
        if (fetched < aheadLines) __builtin_prefetch(ahead + 8 * fetched++);
        if (fix[i] != 0) continue;
        const int ri = i - (ld[i] - (i > 1 ? ld[i - 1] : 0)) + 1;
        const int start = larger(ri, R);
        if (start >= i) continue;
        const double* col = a + (ld[i] - i); // col[r] = stored entry (r, i)
        const auto term = [&](int r) __attribute__((always_inline)) {
            return splat<Lanes>(col[r]) * row(r);
        };
        // Row classes; the last three rows are added apart, as some columns' trailing terms.
        Lanes c0 = {}, c1 = {}, c2 = {}, c3 = {};
        const auto addClass = [&](int r, Lanes t) __attribute__((always_inline)) {
            switch (r & 3) {
            case 0:
                c0 += t;
                break;
            case 1:
                c1 += t;
                break;
            case 2:
                c2 += t;
                break;
            default:
                c3 += t;
                break;
            }
        };
        const int E = larger(start, i - 3);
        int r = start;
        if ((r & 3) != 0 && (r | 3) < E) {
            // The rows up to the next multiple of 4, in the classes they fall in.
            switch (r & 3) {
            case 1:
                c1 += term(r++);
                [[fallthrough]];
            case 2:
                c2 += term(r++);
                [[fallthrough]];
            default:
                c3 += term(r++);
            }
        }
        for (; r < E && (r & 3) != 0; ++r)
            addClass(r, term(r));
        for (; r + 4 <= E; r += 4) {
            c0 += term(r);
            c1 += term(r + 1);
            c2 += term(r + 2);
            c3 += term(r + 3);
        }
        // At most three rows remain, from a multiple of 4.
        if (r < E) {
            c0 += term(r++);
            if (r < E) {
                c1 += term(r++);
                if (r < E) c2 += term(r++);
            }
        }

        const Classes classes = ri <= R ? blockClasses[i & 3] : [&] {
            const Ints riv = splat<Ints>(ri);
            const Ints later = rk > riv;
            return classesFor((rk & later) | (riv & ~later), i);
        }();
        // The last rows: a column's trailing term or a term of its class. With all three
        // there, their classes follow from i mod 4.
        Lanes tail[3] = {};
        if (E == i - 3) {
            tail[2] = term(i - 3);
            tail[1] = term(i - 2);
            tail[0] = term(i - 1);
            const Lanes t3 = keep(tail[2], ~classes.trailing[2]);
            const Lanes t2 = keep(tail[1], ~classes.trailing[1]);
            const Lanes t1 = keep(tail[0], ~classes.trailing[0]);
            switch (i & 3) {
            case 0:
                c1 += t3, c2 += t2, c3 += t1;
                break;
            case 1:
                c2 += t3, c3 += t2, c0 += t1;
                break;
            case 2:
                c3 += t3, c0 += t2, c1 += t1;
                break;
            default:
                c0 += t3, c1 += t2, c2 += t1;
                break;
            }
        } else {
            for (int q = E; q < i; ++q) {
                const int d = i - q; // 1 .. 3
                tail[d - 1] = term(q);
                addClass(q, keep(tail[d - 1], ~classes.trailing[d - 1]));
            }
        }
        // s_q is class (f + q) mod 4 of each column: classes shifted by f's low bit, then by
        // its high bit.
        const auto select = [](Masks mask, Lanes x, Lanes y) __attribute__((always_inline)) {
            const auto bits = [](Lanes v) { return reinterpret_cast<Masks>(v); };
            return reinterpret_cast<Lanes>((bits(x) & mask) | (bits(y) & ~mask));
        };
        const Masks odd = classes.odd, high = classes.high;
        const Lanes u0 = select(odd, c1, c0), u1 = select(odd, c2, c1), u2 = select(odd, c3, c2),
                    u3 = select(odd, c0, c3);
        Lanes s0 = select(high, u2, u0);
        const Lanes s1 = select(high, u3, u1), s2 = select(high, u0, u2), s3 = select(high, u1, u3);
        // Rows before E leave their tail entries zero, which add nothing.
        s0 += keep(tail[2], classes.trailing[2]);
        s0 += keep(tail[1], classes.trailing[1]);
        s0 += keep(tail[0], classes.trailing[0]);
        storeAs(scratch + static_cast<std::ptrdiff_t>(i) * W, row(i) - ((s0 + s1) + (s2 + s3)));
    }
}

// The kernels of width W as the plain functions the factorisation calls; each kernel file
// returns them for its own width.
template <int W>
void reduceRowsOfWidth(const double* a, const int* ld, const int* fix, int lo, int hi,
                       const int* firstRows, int R, double* scratch, const double* ahead,
                       int aheadLines) {
    reduceRowsOf<W>(a, ld, fix, lo, hi, firstRows, R, scratch, ahead, aheadLines);
}
template <int W>
void divideRowsOfWidth(const double* scratch, double* L, const double* pivot, int lo, int hi,
                       double* D) {
    divideRowsOf<W>(scratch, L, pivot, lo, hi, D);
}
template <int W> Kernels kernelsOfWidth() {
    return {W, reduceRowsOfWidth<W>, divideRowsOfWidth<W>};
}

} // namespace
} // namespace strakel::analysis
