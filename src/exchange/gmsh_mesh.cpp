#include "exchange/gmsh_mesh.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace strakel::exchange {

namespace {

const char* const kBinaryMessage =
    "the mesh file is binary; write it as ASCII (gmsh without -bin, or Mesh.Binary = 0 in the "
    ".geo file) and import that";

// The file's lines, read one section at a time.
class Lines {
  public:
    explicit Lines(std::istream& in) : in_(in) {}
    bool next(std::string& line) {
        if (!std::getline(in_, line)) return false;
        ++number_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    int number() const { return number_; }

  private:
    std::istream& in_;
    int number_ = 0;
};

std::string lineError(const Lines& lines, const std::string& what) {
    return "line " + std::to_string(lines.number()) + ": " + what;
}

// Reads the next line as a whitespace-separated record of numbers.
template <class... T> bool record(Lines& lines, std::string& line, T&... values) {
    if (!lines.next(line)) return false;
    std::istringstream s(line);
    return static_cast<bool>((s >> ... >> values));
}

bool skipTo(Lines& lines, const std::string& end) {
    std::string line;
    while (lines.next(line))
        if (line == end) return true;
    return false;
}

// A section's body cut short ends the read with this message.
const char* const kCutShort = "the mesh file ends inside a section or has a malformed line";

bool readPhysicalNames(Lines& lines, GmshMesh& mesh, std::string& message) {
    std::string line;
    int count = 0;
    if (!record(lines, line, count)) return message = lineError(lines, kCutShort), false;
    for (int i = 0; i < count; ++i) {
        int dim = 0, tag = 0;
        if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
        std::istringstream s(line);
        std::string rest;
        if (!(s >> dim >> tag)) return message = lineError(lines, kCutShort), false;
        std::getline(s, rest);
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

bool readEntities(Lines& lines, EntityGroups& groups, std::string& message) {
    std::string line;
    std::array<long, 4> counts{};
    if (!record(lines, line, counts[0], counts[1], counts[2], counts[3]))
        return message = lineError(lines, kCutShort), false;
    for (int dim = 0; dim < 4; ++dim)
        for (long i = 0; i < counts[static_cast<std::size_t>(dim)]; ++i) {
            if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
            std::istringstream s(line);
            int tag = 0;
            double box = 0;
            s >> tag;
            // Points carry one position, the others a bounding box.
            for (int k = 0; k < (dim == 0 ? 3 : 6); ++k)
                s >> box;
            long physicalCount = 0;
            if (!(s >> physicalCount) || physicalCount < 0)
                return message = lineError(lines, kCutShort), false;
            std::vector<int>& list = groups[{dim, tag}];
            for (long k = 0; k < physicalCount; ++k) {
                int p = 0;
                if (!(s >> p)) return message = lineError(lines, kCutShort), false;
                list.push_back(std::abs(p));
            }
        }
    return skipTo(lines, "$EndEntities") || (message = lineError(lines, kCutShort), false);
}

bool readNodes41(Lines& lines, GmshMesh& mesh, std::string& message) {
    std::string line;
    long blocks = 0, total = 0, minTag = 0, maxTag = 0;
    if (!record(lines, line, blocks, total, minTag, maxTag))
        return message = lineError(lines, kCutShort), false;
    for (long b = 0; b < blocks; ++b) {
        int dim = 0, tag = 0, parametric = 0;
        long count = 0;
        if (!record(lines, line, dim, tag, parametric, count) || count < 0)
            return message = lineError(lines, kCutShort), false;
        std::vector<long> tags(static_cast<std::size_t>(count));
        for (long& t : tags)
            if (!record(lines, line, t)) return message = lineError(lines, kCutShort), false;
        for (long t : tags) {
            std::array<double, 3> xyz{};
            if (!record(lines, line, xyz[0], xyz[1], xyz[2]))
                return message = lineError(lines, kCutShort), false;
            mesh.nodes[t] = xyz;
        }
    }
    return skipTo(lines, "$EndNodes") || (message = lineError(lines, kCutShort), false);
}

bool readElements41(Lines& lines, GmshMesh& mesh, const EntityGroups& groups,
                    std::string& message) {
    std::string line;
    long blocks = 0, total = 0, minTag = 0, maxTag = 0;
    if (!record(lines, line, blocks, total, minTag, maxTag))
        return message = lineError(lines, kCutShort), false;
    for (long b = 0; b < blocks; ++b) {
        int dim = 0, tag = 0, type = 0;
        long count = 0;
        if (!record(lines, line, dim, tag, type, count) || count < 0)
            return message = lineError(lines, kCutShort), false;
        const auto g = groups.find({dim, tag});
        for (long i = 0; i < count; ++i) {
            if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
            std::istringstream s(line);
            long elementTag = 0, node = 0;
            s >> elementTag;
            GmshElement e;
            e.type = type;
            e.dim = gmshElementDimension(type) >= 0 ? gmshElementDimension(type) : dim;
            while (s >> node)
                e.nodes.push_back(node);
            if (g != groups.end()) e.physical = g->second;
            mesh.elements.push_back(std::move(e));
        }
    }
    return skipTo(lines, "$EndElements") || (message = lineError(lines, kCutShort), false);
}

bool readNodes22(Lines& lines, GmshMesh& mesh, std::string& message) {
    std::string line;
    long count = 0;
    if (!record(lines, line, count)) return message = lineError(lines, kCutShort), false;
    for (long i = 0; i < count; ++i) {
        long tag = 0;
        std::array<double, 3> xyz{};
        if (!record(lines, line, tag, xyz[0], xyz[1], xyz[2]))
            return message = lineError(lines, kCutShort), false;
        mesh.nodes[tag] = xyz;
    }
    return skipTo(lines, "$EndNodes") || (message = lineError(lines, kCutShort), false);
}

bool readElements22(Lines& lines, GmshMesh& mesh, std::string& message) {
    std::string line;
    long count = 0;
    if (!record(lines, line, count)) return message = lineError(lines, kCutShort), false;
    for (long i = 0; i < count; ++i) {
        if (!lines.next(line)) return message = lineError(lines, kCutShort), false;
        std::istringstream s(line);
        long tag = 0, node = 0;
        int tagCount = 0;
        GmshElement e;
        if (!(s >> tag >> e.type >> tagCount) || tagCount < 0)
            return message = lineError(lines, kCutShort), false;
        std::vector<long> tags(static_cast<std::size_t>(tagCount));
        for (long& t : tags)
            if (!(s >> t)) return message = lineError(lines, kCutShort), false;
        // The first tag is the physical group; 0 means none.
        if (!tags.empty() && tags[0] != 0) e.physical.push_back(static_cast<int>(tags[0]));
        e.dim = gmshElementDimension(e.type);
        while (s >> node)
            e.nodes.push_back(node);
        mesh.elements.push_back(std::move(e));
    }
    return skipTo(lines, "$EndElements") || (message = lineError(lines, kCutShort), false);
}

} // namespace

int gmshElementDimension(int type) {
    static const std::set<int> points = {15};
    static const std::set<int> lines = {1, 8, 26, 27, 28};
    static const std::set<int> surfaces = {2, 3, 9, 10, 16, 20, 21, 22, 23, 24, 25, 36, 37, 38};
    static const std::set<int> volumes = {4,  5,  6,  7,  11, 12, 13, 14,
                                          17, 18, 19, 29, 30, 31, 92, 93};
    if (points.count(type)) return 0;
    if (lines.count(type)) return 1;
    if (surfaces.count(type)) return 2;
    if (volumes.count(type)) return 3;
    return -1;
}

bool readGmshMesh(std::istream& in, GmshMesh& mesh, std::string& message) {
    mesh = GmshMesh{};
    Lines lines(in);
    std::string line;
    double version = 0;
    bool sawFormat = false, sawNodes = false, sawElements = false;
    EntityGroups groups;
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
        } else if (line == "$Nodes") {
            if (!(version == 4.1 ? readNodes41(lines, mesh, message)
                                 : readNodes22(lines, mesh, message)))
                return false;
            sawNodes = true;
        } else if (line == "$Elements") {
            if (!(version == 4.1 ? readElements41(lines, mesh, groups, message)
                                 : readElements22(lines, mesh, message)))
                return false;
            sawElements = true;
        } else if (!line.empty() && line[0] == '$' && line.rfind("$End", 0) != 0) {
            // Sections the import has no use for (periodic links, partitions, data).
            const std::string end = "$End" + line.substr(1);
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
