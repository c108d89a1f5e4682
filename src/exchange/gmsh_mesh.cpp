#include "exchange/gmsh_mesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

namespace strakel::exchange {

namespace {

const char* const kBinaryMessage =
    "the mesh file is binary; write it as ASCII (gmsh without -bin, or Mesh.Binary = 0 in the "
    ".geo file) and import that";

// The file's lines over its whole text, read in one go.
class Lines {
  public:
    explicit Lines(std::istream& in) {
        const auto start = in.tellg();
        if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
            const auto end = in.tellg();
            in.seekg(start);
            if (end != std::istream::pos_type(-1) && end > start)
                text_.reserve(static_cast<std::size_t>(end - start));
        }
        in.clear();
        char chunk[1 << 16];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            text_.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    bool next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        line = std::string_view(text_).substr(at_, end - at_);
        at_ = end + 1;
        ++number_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    }
    int number() const { return number_; }
    // Every item a section announces takes at least two bytes (a digit and a separator), so
    // the file's length bounds every count.
    bool canHold(long long count) const {
        return count >= 0 && static_cast<unsigned long long>(count) <= text_.size() / 2;
    }
    // Room to set aside for COUNT items of the file: no more than a line of 16 bytes each
    // could fill, so a count that lies costs little.
    std::size_t roomFor(long long count) const {
        return static_cast<std::size_t>(
            std::clamp<long long>(count, 0, static_cast<long long>(text_.size() / 16)));
    }

  private:
    std::string text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// The numbers of a line, one after the other, each after any blanks.
class Fields {
  public:
    explicit Fields(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}
    template <class T> bool read(T& value) {
        skipBlanks();
        const auto [next, fault] = std::from_chars(at_, end_, value);
        if (fault != std::errc()) return false;
        at_ = next;
        return true;
    }
    // True when nothing but blanks is left.
    bool atEnd() {
        skipBlanks();
        return at_ == end_;
    }
    std::string_view rest() const { return {at_, static_cast<std::size_t>(end_ - at_)}; }

  private:
    void skipBlanks() {
        while (at_ != end_ &&
               (*at_ == ' ' || *at_ == '\t' || *at_ == '\r' || *at_ == '\v' || *at_ == '\f'))
            ++at_;
    }
    const char* at_;
    const char* end_;
};

std::string lineError(const Lines& lines, const std::string& what) {
    return "line " + std::to_string(lines.number()) + ": " + what;
}

// Reads the next line as a whitespace-separated record of numbers and nothing else.
template <class... T> bool record(Lines& lines, std::string_view& line, T&... values) {
    if (!lines.next(line)) return false;
    Fields s(line);
    return (s.read(values) && ...) && s.atEnd();
}

// A line that is not a record of the numbers its place asks for.
const char* const kMalformed = "a malformed line where numbers belong";

// A coordinate that is not a finite number ("nan", "inf") would be taken for a position.
bool finite(const std::array<double, 3>& xyz) {
    return std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2]);
}

bool skipTo(Lines& lines, std::string_view end) {
    std::string_view line;
    while (lines.next(line))
        if (line == end) return true;
    return false;
}

// A section's body cut short ends the read with this message.
const char* const kCutShort = "the mesh file ends inside a section or has a malformed line";

// The line after a section's last announced item must close the section.
bool closes(Lines& lines, std::string_view end, const char* what, std::string& message) {
    std::string_view line;
    if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
    if (line == end) return true;
    message = lineError(lines, std::string("more ") + what + " than the section announces, or " +
                                   kMalformed);
    return false;
}

// A count that is negative or larger than the rest of the file can hold.
bool countFault(const Lines& lines, long long count, const char* what, std::string& message) {
    if (lines.canHold(count)) return false;
    message =
        lineError(lines, count < 0 ? "the file announces a negative number of " + std::string(what)
                                   : "the file announces " + std::to_string(count) + " " + what +
                                         ", more than it can hold");
    return true;
}

void addUnique(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

bool readPhysicalNames(Lines& lines, GmshMesh& mesh, std::string& message) {
    std::string_view line;
    int count = 0;
    if (!record(lines, line, count)) return message = lineError(lines, kCutShort), false;
    if (countFault(lines, count, "physical names", message)) return false;
    for (int i = 0; i < count; ++i) {
        int dim = 0, tag = 0;
        if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
        Fields s(line);
        if (!s.read(dim) || !s.read(tag)) return message = lineError(lines, kCutShort), false;
        const std::string rest(s.rest());
        const auto open = rest.find('"');
        const auto close = rest.rfind('"');
        std::string name = open != std::string::npos && close > open
                               ? rest.substr(open + 1, close - open - 1)
                               : rest;
        mesh.groupNames[{dim, tag}] = name;
    }
    return skipTo(lines, "$EndPhysicalNames") || (message = lineError(lines, kCutShort), false);
}

using EntityGroups = std::map<std::pair<int, int>, std::vector<int>>; // (dim, tag) -> groups

// The rest of an entity's line after its tag (and partition data): a position (points) or a
// bounding box, then the physical tags, added to LIST.
bool physicalTags(Fields& s, int dim, std::vector<int>& list) {
    double box = 0;
    for (int k = 0; k < (dim == 0 ? 3 : 6); ++k)
        if (!s.read(box)) return false;
    long long count = 0;
    if (!s.read(count) || count < 0) return false;
    for (long long k = 0; k < count; ++k) {
        int p = 0;
        if (!s.read(p)) return false;
        addUnique(list, std::abs(p));
    }
    return true;
}

// The counts of points, curves, surfaces and volumes that head an entity section.
bool entityCounts(Lines& lines, std::array<long, 4>& counts, const char* what,
                  std::string& message) {
    std::string_view line;
    if (!record(lines, line, counts[0], counts[1], counts[2], counts[3]))
        return message = lineError(lines, kCutShort), false;
    for (long c : counts)
        if (countFault(lines, c, what, message)) return false;
    return true;
}

bool readEntities(Lines& lines, EntityGroups& groups, std::string& message) {
    std::string_view line;
    std::array<long, 4> counts{};
    if (!entityCounts(lines, counts, "entities", message)) return false;
    for (int dim = 0; dim < 4; ++dim)
        for (long i = 0; i < counts[static_cast<std::size_t>(dim)]; ++i) {
            if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
            Fields s(line);
            int tag = 0;
            if (!s.read(tag) || !physicalTags(s, dim, groups[{dim, tag}]))
                return message = lineError(lines, kCutShort), false;
        }
    return skipTo(lines, "$EndEntities") || (message = lineError(lines, kCutShort), false);
}

// A partitioned file puts its elements in entities split from the model's. One of the same
// dimension as its parent is a piece of it and takes the parent's groups; one of a lower
// dimension is the seam between two pieces, in no group of its own dimension.
bool readPartitionedEntities(Lines& lines, const EntityGroups& model, EntityGroups& groups,
                             std::string& message) {
    std::string_view line;
    long long partitions = 0, ghosts = 0;
    if (!record(lines, line, partitions)) return message = lineError(lines, kCutShort), false;
    if (!record(lines, line, ghosts)) return message = lineError(lines, kCutShort), false;
    if (countFault(lines, ghosts, "ghost entities", message)) return false;
    // Ghost entities (tag, partition) may share a line: pairs are read until the count is met.
    for (long long read = 0; read < ghosts;) {
        if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
        Fields s(line);
        long long tag = 0, partition = 0;
        while (read < ghosts && s.read(tag) && s.read(partition))
            ++read;
    }
    std::array<long, 4> counts{};
    if (!entityCounts(lines, counts, "partitioned entities", message)) return false;
    for (int dim = 0; dim < 4; ++dim)
        for (long i = 0; i < counts[static_cast<std::size_t>(dim)]; ++i) {
            if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
            Fields s(line);
            int tag = 0, parentDim = 0, parentTag = 0;
            long long pieces = 0;
            if (!s.read(tag) || !s.read(parentDim) || !s.read(parentTag) || !s.read(pieces) ||
                pieces < 0 || pieces > static_cast<long long>(line.size()))
                return message = lineError(lines, kCutShort), false;
            for (long long k = 0; k < pieces; ++k) {
                int partition = 0;
                if (!s.read(partition)) return message = lineError(lines, kCutShort), false;
            }
            std::vector<int> own;
            if (!physicalTags(s, dim, own)) return message = lineError(lines, kCutShort), false;
            std::vector<int>& list = groups[{dim, tag}];
            if (parentDim != dim) continue;
            const auto parent = model.find({parentDim, parentTag});
            list = parent != model.end() ? parent->second : own;
        }
    return skipTo(lines, "$EndPartitionedEntities") ||
           (message = lineError(lines, kCutShort), false);
}

// Element positions by a 64-bit key in one flat table with linear probing: a lookup touches
// one place in memory and nothing is allocated an entry. Keys may repeat.
class PositionTable {
  public:
    void reserve(std::size_t count) {
        if (2 * count > slots_.size()) rebuild(2 * count);
    }
    // Calls VISIT with the position of every entry of KEY until it returns true; true if one did.
    template <class Visit> bool any(std::uint64_t key, Visit visit) const {
        if (slots_.empty()) return false;
        for (std::size_t k = slotOf(key);; k = (k + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[k];
            if (slot.position == kEmpty) return false;
            if (slot.key == key && visit(slot.position)) return true;
        }
    }
    void add(std::uint64_t key, std::size_t position) {
        if (2 * (used_ + 1) > slots_.size()) rebuild(2 * (used_ + 1));
        std::size_t k = slotOf(key);
        while (slots_[k].position != kEmpty)
            k = (k + 1) & (slots_.size() - 1);
        slots_[k] = {key, position};
        ++used_;
    }

  private:
    static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
    struct Slot {
        std::uint64_t key = 0;
        std::size_t position = kEmpty;
    };
    std::size_t slotOf(std::uint64_t key) const { return key & (slots_.size() - 1); }
    void rebuild(std::size_t least) {
        std::size_t size = 16;
        while (size < least)
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(slots_);
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.position != kEmpty) add(slot.key, slot.position);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// The elements kept so far, by tag and by a hash of type and nodes: format 2.2 writes a copy
// of an element, under a tag of its own, for each physical group it is in.
struct ElementTags {
    PositionTable byTag, byNodes;
};

std::uint64_t nodesHash(const GmshElement& e) {
    std::uint64_t h = static_cast<std::uint64_t>(e.type) * 0x9e3779b97f4a7c15ULL;
    for (long n : e.nodes) {
        h ^= static_cast<std::uint64_t>(n) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
    }
    return h ^ (h >> 29);
}

// The rest of an element's line: as many node tags as its type has. A type the reader does
// not know is refused: its nodes, and so the mesh, could not be read right.
bool readElementNodes(Fields& s, GmshElement& e, const Lines& lines, std::string& message) {
    const int expected = gmshElementNodeCount(e.type);
    if (expected <= 0) {
        message = lineError(lines, "element " + std::to_string(e.tag) + " is of Gmsh type " +
                                       std::to_string(e.type) + ", which is not a known type");
        return false;
    }
    e.nodes.reserve(static_cast<std::size_t>(expected));
    for (long node = 0; !s.atEnd(); e.nodes.push_back(node))
        if (!s.read(node)) return message = lineError(lines, kCutShort), false;
    if (static_cast<int>(e.nodes.size()) != expected) {
        message =
            lineError(lines, "element " + std::to_string(e.tag) + " of Gmsh type " +
                                 std::to_string(e.type) + " has " + std::to_string(e.nodes.size()) +
                                 " nodes; the type has " + std::to_string(expected));
        return false;
    }
    return true;
}

// A copy of an element already kept (the same type and nodes, under its own tag or the same
// one) adds its groups to it; the element is kept once, in the union of its groups. Another
// element under a tag already used is refused: one of the two would be lost.
bool keepElement(GmshMesh& mesh, ElementTags& seen, GmshElement&& e, const Lines& lines,
                 std::string& message) {
    const std::size_t next = mesh.elements.size();
    const std::uint64_t hash = nodesHash(e);
    std::size_t kept = next;
    const auto tag = static_cast<std::uint64_t>(e.tag);
    const auto sameElement = [&](std::size_t k) {
        const GmshElement& other = mesh.elements[k];
        return other.type == e.type && other.nodes == e.nodes;
    };
    if (seen.byTag.any(tag, [&](std::size_t k) { return kept = k, true; })) {
        if (!sameElement(kept)) {
            message = lineError(lines, "element tag " + std::to_string(e.tag) +
                                           " is given to two different elements");
            return false;
        }
    } else {
        seen.byNodes.any(hash, [&](std::size_t k) { return sameElement(k) && (kept = k, true); });
    }
    if (kept != next) {
        for (int p : e.physical)
            addUnique(mesh.elements[kept].physical, p);
        return true;
    }
    seen.byTag.add(tag, next);
    seen.byNodes.add(hash, next);
    mesh.elements.push_back(std::move(e));
    return true;
}

bool readNodes41(Lines& lines, GmshMesh& mesh, std::string& message) {
    std::string_view line;
    long blocks = 0, total = 0, minTag = 0, maxTag = 0;
    if (!record(lines, line, blocks, total, minTag, maxTag))
        return message = lineError(lines, kCutShort), false;
    if (countFault(lines, blocks, "node blocks", message) ||
        countFault(lines, total, "nodes", message))
        return false;
    long read = 0;
    for (long b = 0; b < blocks; ++b) {
        int dim = 0, tag = 0, parametric = 0;
        long count = 0;
        if (!record(lines, line, dim, tag, parametric, count))
            return message = lineError(lines, kCutShort), false;
        if (countFault(lines, count, "nodes in a block", message)) return false;
        std::vector<long> tags;
        tags.reserve(lines.roomFor(count));
        for (long i = 0; i < count; ++i) {
            long t = 0;
            if (!record(lines, line, t)) return message = lineError(lines, kCutShort), false;
            tags.push_back(t);
        }
        for (long t : tags) {
            std::array<double, 3> xyz{};
            if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
            Fields s(line);
            if (!s.read(xyz[0]) || !s.read(xyz[1]) || !s.read(xyz[2]))
                return message = lineError(lines, kCutShort), false;
            // A parametric block adds the node's place on its entity, one number a dimension.
            double u = 0;
            for (int k = 0; parametric != 0 && k < dim && s.read(u); ++k) {
            }
            if (!s.atEnd()) return message = lineError(lines, kMalformed), false;
            if (!finite(xyz))
                return message = lineError(lines, "node " + std::to_string(t) +
                                                      " has a coordinate that is not a number"),
                       false;
            // Tags mostly come in order: the end is the place to look first.
            mesh.nodes.insert_or_assign(mesh.nodes.end(), t, xyz);
            ++read;
        }
    }
    if (read != total)
        return message =
                   lineError(lines, "the node blocks hold " + std::to_string(read) +
                                        " nodes; the section announces " + std::to_string(total)),
               false;
    return closes(lines, "$EndNodes", "nodes", message);
}

bool readElements41(Lines& lines, GmshMesh& mesh, const EntityGroups& groups,
                    std::string& message) {
    std::string_view line;
    long blocks = 0, total = 0, minTag = 0, maxTag = 0;
    if (!record(lines, line, blocks, total, minTag, maxTag))
        return message = lineError(lines, kCutShort), false;
    if (countFault(lines, blocks, "element blocks", message) ||
        countFault(lines, total, "elements", message))
        return false;
    ElementTags seen;
    seen.byTag.reserve(lines.roomFor(total));
    seen.byNodes.reserve(lines.roomFor(total));
    mesh.elements.reserve(lines.roomFor(total));
    long read = 0;
    for (long b = 0; b < blocks; ++b) {
        int dim = 0, tag = 0, type = 0;
        long count = 0;
        if (!record(lines, line, dim, tag, type, count))
            return message = lineError(lines, kCutShort), false;
        if (countFault(lines, count, "elements in a block", message)) return false;
        const auto g = groups.find({dim, tag});
        for (long i = 0; i < count; ++i) {
            if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
            Fields s(line);
            GmshElement e;
            e.type = type;
            e.dim = gmshElementDimension(type) >= 0 ? gmshElementDimension(type) : dim;
            if (!s.read(e.tag)) return message = lineError(lines, kCutShort), false;
            if (!readElementNodes(s, e, lines, message)) return false;
            if (g != groups.end()) e.physical = g->second;
            if (!keepElement(mesh, seen, std::move(e), lines, message)) return false;
            ++read;
        }
    }
    if (read != total)
        return message = lineError(lines, "the element blocks hold " + std::to_string(read) +
                                              " elements; the section announces " +
                                              std::to_string(total)),
               false;
    return closes(lines, "$EndElements", "elements", message);
}

bool readNodes22(Lines& lines, GmshMesh& mesh, std::string& message) {
    std::string_view line;
    long count = 0;
    if (!record(lines, line, count)) return message = lineError(lines, kCutShort), false;
    if (countFault(lines, count, "nodes", message)) return false;
    for (long i = 0; i < count; ++i) {
        long tag = 0;
        std::array<double, 3> xyz{};
        if (!record(lines, line, tag, xyz[0], xyz[1], xyz[2]))
            return message = lineError(lines, kCutShort), false;
        if (!finite(xyz))
            return message = lineError(lines, "node " + std::to_string(tag) +
                                                  " has a coordinate that is not a number"),
                   false;
        mesh.nodes.insert_or_assign(mesh.nodes.end(), tag, xyz);
    }
    return closes(lines, "$EndNodes", "nodes", message);
}

bool readElements22(Lines& lines, GmshMesh& mesh, std::string& message) {
    std::string_view line;
    long count = 0;
    if (!record(lines, line, count)) return message = lineError(lines, kCutShort), false;
    if (countFault(lines, count, "elements", message)) return false;
    ElementTags seen;
    seen.byTag.reserve(lines.roomFor(count));
    seen.byNodes.reserve(lines.roomFor(count));
    mesh.elements.reserve(lines.roomFor(count));
    for (long i = 0; i < count; ++i) {
        if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
        Fields s(line);
        int tagCount = 0;
        GmshElement e;
        if (!s.read(e.tag) || !s.read(e.type) || !s.read(tagCount) || tagCount < 0 ||
            tagCount > static_cast<int>(line.size()))
            return message = lineError(lines, kCutShort), false;
        std::vector<long> tags;
        for (int k = 0; k < tagCount; ++k) {
            long t = 0;
            if (!s.read(t)) return message = lineError(lines, kCutShort), false;
            tags.push_back(t);
        }
        // The first tag is the physical group; 0 means none.
        if (!tags.empty() && tags[0] != 0) e.physical.push_back(static_cast<int>(tags[0]));
        e.dim = gmshElementDimension(e.type);
        if (!readElementNodes(s, e, lines, message)) return false;
        if (!keepElement(mesh, seen, std::move(e), lines, message)) return false;
    }
    return closes(lines, "$EndElements", "elements", message);
}

} // namespace

namespace {

struct GmshType {
    int type, dim, nodes;
};

// Gmsh's element types up to the fifth order: dimension and node count.
constexpr std::array<GmshType, 36> kGmshTypes = {{
    {1, 1, 2},   {2, 2, 3},   {3, 2, 4},   {4, 3, 4},   {5, 3, 8},   {6, 3, 6},
    {7, 3, 5},   {8, 1, 3},   {9, 2, 6},   {10, 2, 9},  {11, 3, 10}, {12, 3, 27},
    {13, 3, 18}, {14, 3, 14}, {15, 0, 1},  {16, 2, 8},  {17, 3, 20}, {18, 3, 15},
    {19, 3, 13}, {20, 2, 9},  {21, 2, 10}, {22, 2, 12}, {23, 2, 15}, {24, 2, 15},
    {25, 2, 21}, {26, 1, 4},  {27, 1, 5},  {28, 1, 6},  {29, 3, 20}, {30, 3, 35},
    {31, 3, 56}, {36, 2, 16}, {37, 2, 25}, {38, 2, 36}, {92, 3, 64}, {93, 3, 125},
}};

const GmshType* gmshType(int type) {
    for (const GmshType& t : kGmshTypes)
        if (t.type == type) return &t;
    return nullptr;
}

} // namespace

int gmshElementDimension(int type) {
    const GmshType* t = gmshType(type);
    return t ? t->dim : -1;
}

int gmshElementNodeCount(int type) {
    const GmshType* t = gmshType(type);
    return t ? t->nodes : 0;
}

bool readGmshMesh(std::istream& in, GmshMesh& mesh, std::string& message) {
    mesh = GmshMesh{};
    Lines lines(in);
    std::string_view line;
    double version = 0;
    bool sawFormat = false, sawNodes = false, sawElements = false;
    EntityGroups groups, partitioned;
    bool isPartitioned = false;
    while (lines.next(line)) {
        if (line == "$MeshFormat") {
            int fileType = 0, dataSize = 0;
            if (!record(lines, line, version, fileType, dataSize))
                return message = lineError(lines, "the mesh format line is malformed"), false;
            if (fileType != 0) return message = kBinaryMessage, false;
            if (version != 4.1 && version != 2.2) {
                std::ostringstream v;
                v << version;
                message = "mesh format " + v.str() +
                          " is not read; write format 4.1 or 2.2 (gmsh -format msh41 or msh22)";
                return false;
            }
            sawFormat = true;
            if (!skipTo(lines, "$EndMeshFormat")) return message = kCutShort, false;
        } else if (!sawFormat && !line.empty() && line[0] == '$') {
            return message = "the file does not start with a $MeshFormat section", false;
        } else if (line == "$PhysicalNames") {
            if (!readPhysicalNames(lines, mesh, message)) return false;
        } else if (line == "$Entities") {
            if (!readEntities(lines, groups, message)) return false;
        } else if (line == "$PartitionedEntities" && version == 4.1) {
            if (!readPartitionedEntities(lines, groups, partitioned, message)) return false;
            isPartitioned = true;
        } else if (line == "$Nodes") {
            if (!(version == 4.1 ? readNodes41(lines, mesh, message)
                                 : readNodes22(lines, mesh, message)))
                return false;
            sawNodes = true;
        } else if (line == "$Elements") {
            if (!(version == 4.1
                      ? readElements41(lines, mesh, isPartitioned ? partitioned : groups, message)
                      : readElements22(lines, mesh, message)))
                return false;
            sawElements = true;
        } else if (!line.empty() && line[0] == '$' && line.rfind("$End", 0) != 0) {
            // Sections the import has no use for (periodic links, partitions, data).
            const std::string end = "$End" + std::string(line.substr(1));
            if (!skipTo(lines, end)) return message = kCutShort, false;
        }
    }
    if (!sawFormat) return message = "the file is not a Gmsh mesh: no $MeshFormat section", false;
    if (!sawNodes || !sawElements)
        return message = "the mesh file has no $Nodes or no $Elements section", false;
    return true;
}

bool readGmshMeshFile(const std::string& path, GmshMesh& mesh, std::string& message) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return message = "cannot open " + path, false;
    if (!readGmshMesh(in, mesh, message)) {
        message = path + ": " + message;
        return false;
    }
    return true;
}

} // namespace strakel::exchange
