#pragma once
// Gmsh mesh files (.msh, ASCII, formats 4.1 and 2.2): the nodes, the elements with the
// physical groups they belong to, and the groups' names, as the file has them.
#include <array>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace strakel::exchange {

// Gmsh's element type numbers that the import knows by name.
inline constexpr int kGmshLine2 = 1, kGmshTri3 = 2, kGmshQuad4 = 3, kGmshLine3 = 8, kGmshTri6 = 9,
                     kGmshQuad9 = 10, kGmshPoint = 15, kGmshQuad8 = 16;

struct GmshElement {
    long tag = 0;              // Gmsh's element tag
    int type = 0;              // Gmsh's element type number
    int dim = 0;               // 0 point, 1 line, 2 surface, 3 volume
    std::vector<long> nodes;   // node tags in Gmsh's order
    std::vector<int> physical; // physical group tags (of dimension dim), each once
};

struct GmshMesh {
    std::map<long, std::array<double, 3>> nodes; // node tag -> x, y, z
    std::vector<GmshElement> elements;           // one per element tag, in the file's order
    std::map<std::pair<int, int>, std::string> groupNames; // (dim, tag) -> name
};

// The dimension of a Gmsh element type, or -1 when the type is unknown.
int gmshElementDimension(int type);
// The number of nodes of a Gmsh element type, or 0 when the type is unknown.
int gmshElementNodeCount(int type);

// Reads a mesh; false with the reason in MESSAGE (binary files, unknown versions, a file cut
// short or malformed, a count larger than the file can hold, an element with another number
// of nodes than its type has). An element that the file lists once for each physical group
// (format 2.2) is kept once, in the union of its groups; the elements of a partitioned file
// (format 4.1) take the groups of the entities they were split from.
bool readGmshMesh(std::istream& in, GmshMesh& mesh, std::string& message);
bool readGmshMeshFile(const std::string& path, GmshMesh& mesh, std::string& message);

} // namespace strakel::exchange
