#pragma once
// Gmsh driven as a program: a geometry meshed, and meshed again with a size field that a
// solution asked for. The gmsh found on the search path runs with its arguments as given
// (no shell reads them), its output kept in a log file.
#include "analysis/big_model.h"

#include <string>
#include <vector>

namespace strakel::exchange {

// How long gmsh may take to mesh a geometry before it is stopped, by default.
inline constexpr double kGmshTimeoutSeconds = 600.0;

// Meshes GEO in two dimensions into MSH (format 4.1). With SIZE_FIELD (a view written by
// writeSizeField) the sizes are taken from it alone. A gmsh that has not finished after
// TIMEOUT seconds is stopped. False with the reason in MESSAGE: gmsh not on the search path,
// stopped, or its own errors.
bool meshGeometry(const std::string& geo, const std::string& msh, const std::string& sizeField,
                  std::string& message, double timeoutSeconds = kGmshTimeoutSeconds);

// Writes a Gmsh post-processing view giving SIZES[e], the wished element size, at the corners
// of every continuum element of MODEL.
bool writeSizeField(const std::string& path, const analysis::BigModel& model,
                    const std::vector<double>& sizes, std::string& message);

} // namespace strakel::exchange
