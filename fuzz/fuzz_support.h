#pragma once
// What the fuzz targets share: the input written as a model file in the working directory,
// read as the window's Open does, and the store's invariants checked afterwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "model/model_file.h"
#include "model/store.h"

namespace strakel::fuzz {

// Reports a broken invariant as a crash, which libFuzzer records with its input.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void require(bool ok, const char* what) {
    if (!ok) fail(what);
}

// A file name of this process, so that parallel jobs in one folder keep apart.
inline std::string scratchName(const char* stem) {
    return std::string(stem) + "_" + std::to_string(::getpid()) + ".fei";
}

// Writes the bytes to a file of this process, names it in STORE_FILE and reads it.
inline int readBytes(const std::uint8_t* data, std::size_t size, std::string* message) {
    const std::string name = scratchName("fuzz_model");
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    model::FILES.STORE_FILE = name;
    return model::READ_FILE(message);
}

// The counters and flags that every read must leave within the tables' capacities.
inline void checkStore() {
    using namespace model;
    const auto& N = DATA2.NCONT;
    require(N(TOTNOD) >= 0 && N(TOTNOD) <= kMaxNodes, "node count within the table");
    require(N(TOTELS) >= 0 && N(TOTELS) <= kMaxElements, "element count within the table");
    require(N(TOTMAT) >= 0 && N(TOTMAT) <= kMaxMaterials, "material count within the table");
    require(N(TOTSIZ) >= 0 && N(TOTSIZ) <= kMaxProperties, "property count within the table");
    require(N(TOTCON) >= 0 && N(TOTCON) <= kMaxRestraints, "restraint count within the table");
    require(N(TOTLOD) >= 0 && N(TOTLOD) <= kMaxLoads, "load count within the table");
    require(DATA4.NCOORD >= 2 && DATA4.NCOORD <= kMaxSystems, "two to fifty coordinate systems");
    require(DATA1.IPROB_TYPE >= 1 && DATA1.IPROB_TYPE <= 3, "problem type 1 to 3");
    require(DATA1.IPLANE_STRESS + DATA1.IPLANE_STRAIN + DATA1.IAXISYMMETRIC == 1,
            "exactly one problem flag");
    for (int e = 1; e <= N(TOTELS); ++e)
        require(DATA1.ELDAT(e, 1) == 0 || nodpelOf(DATA1.ELDAT(e, 1)) > 0,
                "stored elements have a known type");
}

// Quiet runs: the reader's console lines are dropped.
inline void quiet() {
    model::consoleStream = nullptr;
}

} // namespace strakel::fuzz
