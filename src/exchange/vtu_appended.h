#pragma once
// A VTK XML unstructured grid written in the appended raw binary form: the XML header names
// every array and its offset, and the arrays follow as one block of little-endian bytes, each
// after its size (UInt64). Written in one pass over arrays the caller already holds, so big
// models write at the speed of the disk.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace strakel::exchange {

struct VtuArray {
    std::string name;
    int components = 1;
    std::vector<double> real;      // Float64 values, or
    std::vector<std::int32_t> whole; // Int32 values when real is empty
};

struct VtuGrid {
    std::vector<double> points;              // x, y, z per point
    std::vector<std::int64_t> connectivity;  // point indices from 0, cell after cell
    std::vector<std::int64_t> offsets;       // end of each cell in connectivity
    std::vector<std::uint8_t> types;         // VTK cell type per cell
    std::vector<VtuArray> pointData, cellData;
    std::string vectors;                     // the point array ParaView shows as vectors
};

void writeVtuAppended(std::ostream& out, const VtuGrid& grid);

} // namespace strakel::exchange
