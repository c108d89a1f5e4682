#pragma once
// The program's version, one for the build, About, the report and every batch command's
// --version; it is the CMake project's version.

namespace strakel {

const char* programVersion();

} // namespace strakel
