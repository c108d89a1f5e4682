#pragma once
// Fixed-capacity tables indexed from 1 and stored column by column (first index fastest),
// and a light view of a column-major matrix that carries its declared sizes.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace strakel {

#ifdef STRAKEL_CHECKED
inline constexpr bool kCheckedIndexing = true;
#else
inline constexpr bool kCheckedIndexing = false;
#endif

[[noreturn]] inline void indexFault(const char* what, long i, long j, long rows, long cols) {
    std::fprintf(stderr, "strakel: %s index (%ld, %ld) outside (1..%ld, 1..%ld)\n", what, i, j,
                 rows, cols);
    std::abort();
}

// Table<T, R, C>: R rows, C columns, element (i, j) with 1 <= i <= R, 1 <= j <= C.
template <class T, int R, int C = 1> struct Table {
    static constexpr int rows = R;
    static constexpr int cols = C;
    std::array<T, static_cast<std::size_t>(R) * C> v{};

    T& operator()(int i, int j = 1) {
        if constexpr (kCheckedIndexing)
            if (i < 1 || i > R || j < 1 || j > C) indexFault("table", i, j, R, C);
        return v[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * R];
    }
    const T& operator()(int i, int j = 1) const {
        if constexpr (kCheckedIndexing)
            if (i < 1 || i > R || j < 1 || j > C) indexFault("table", i, j, R, C);
        return v[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * R];
    }
    T* data() { return v.data(); }
    const T* data() const { return v.data(); }
    // Address of element (i, j), for passing a column or a block to a routine.
    T* at(int i, int j = 1) { return &(*this)(i, j); }
    void fill(const T& x) { v.fill(x); }
};

// MatView: a column-major matrix given by its first element and declared row and column
// counts. Routines touch only the leading block whose size is passed separately.
template <class T> struct MatView {
    T* p = nullptr;
    int ld = 0;   // declared rows
    int ncol = 0; // declared columns

    MatView() = default;
    MatView(T* p_, int ld_, int ncol_) : p(p_), ld(ld_), ncol(ncol_) {}
    template <class U, int R, int C>
    MatView(Table<U, R, C>& t) : p(t.data()), ld(R), ncol(C) {}

    T& operator()(int i, int j = 1) const {
        if constexpr (kCheckedIndexing)
            if (i < 1 || i > ld || j < 1 || j > ncol) indexFault("matrix", i, j, ld, ncol);
        return p[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * ld];
    }
};

using MatD = MatView<double>;
using MatI = MatView<int>;

} // namespace strakel
