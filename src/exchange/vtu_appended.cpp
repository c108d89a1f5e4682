/*
 * Writes a VTK XML unstructured grid whose arrays follow the XML as raw binary. Layout is fed each
 * array in the order its DataArray element appears in the XML. It prints that element with the
 * byte offset the array will have and keeps a pointer to the array's bytes. appended() then writes
 * every kept block, each preceded by its UInt64 byte count, inside AppendedData. The blocks point
 * into the grid's vectors, so the grid must stay unchanged until appended() returns.
 */
#include "exchange/vtu_appended.h"

#include <bit>

namespace strakel::exchange {
namespace {

// The header declares LittleEndian while counts and values are copied straight from memory, so a
// big-endian build must not compile.
static_assert(std::endian::native == std::endian::little, "the appended data are written as stored");

struct Block {
    const void* data;
    std::uint64_t bytes;
};

class Layout {
  public:
    explicit Layout(std::ostream& out) : out_(out) {}

    void array(const char* type, const std::string& name, int components, const void* data,
               std::uint64_t bytes) {
        out_ << "        <DataArray type=\"" << type << "\" Name=\"" << name << "\"";
        if (components > 1) out_ << " NumberOfComponents=\"" << components << "\"";
        out_ << " format=\"appended\" offset=\"" << offset_ << "\"/>\n";
        blocks_.push_back({data, bytes});
        // Each block takes its 8-byte count plus its data: a first array of 10 doubles sits at
        // offset 0 and the next at 8 + 80 = 88.
        offset_ += sizeof(std::uint64_t) + bytes;
    }
    void data(const VtuArray& a) {
        // An array holding neither kind of value is written as an empty Float64 array.
        if (!a.real.empty() || a.whole.empty())
            array("Float64", a.name, a.components, a.real.data(), a.real.size() * sizeof(double));
        else
            array("Int32", a.name, a.components, a.whole.data(),
                  a.whole.size() * sizeof(std::int32_t));
    }
    void appended() {
        // The underscore marks where offset 0 begins.
        out_ << "  <AppendedData encoding=\"raw\">\n   _";
        for (const Block& b : blocks_) {
            out_.write(reinterpret_cast<const char*>(&b.bytes), sizeof b.bytes);
            if (b.bytes > 0) out_.write(static_cast<const char*>(b.data), static_cast<std::streamsize>(b.bytes));
        }
        out_ << "\n  </AppendedData>\n";
    }

  private:
    std::ostream& out_;
    std::vector<Block> blocks_;
    std::uint64_t offset_ = 0;
};

} // namespace

void writeVtuAppended(std::ostream& out, const VtuGrid& grid) {
    const std::size_t points = grid.points.size() / 3, cells = grid.types.size();
    out << "<?xml version=\"1.0\"?>\n"
           "<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\" "
           "header_type=\"UInt64\">\n  <UnstructuredGrid>\n"
        << "    <Piece NumberOfPoints=\"" << points << "\" NumberOfCells=\"" << cells << "\">\n";
    Layout layout(out);
    out << "      <PointData";
    if (!grid.vectors.empty()) out << " Vectors=\"" << grid.vectors << "\"";
    out << ">\n";
    for (const VtuArray& a : grid.pointData)
        layout.data(a);
    out << "      </PointData>\n      <CellData>\n";
    for (const VtuArray& a : grid.cellData)
        layout.data(a);
    out << "      </CellData>\n      <Points>\n";
    layout.array("Float64", "Points", 3, grid.points.data(), grid.points.size() * sizeof(double));
    out << "      </Points>\n      <Cells>\n";
    layout.array("Int64", "connectivity", 1, grid.connectivity.data(),
                 grid.connectivity.size() * sizeof(std::int64_t));
    layout.array("Int64", "offsets", 1, grid.offsets.data(),
                 grid.offsets.size() * sizeof(std::int64_t));
    layout.array("UInt8", "types", 1, grid.types.data(), grid.types.size());
    out << "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n";
    layout.appended();
    out << "</VTKFile>\n";
}

} // namespace strakel::exchange
