#pragma once
// Files are never left half-written: a writer fills TARGET.part beside the target, which is
// renamed over the target only when the writer succeeded; otherwise the part file is removed
// and the target stays as it was.
#include <functional>
#include <string>

namespace strakel {

// The writer fills the named part file and returns false, with a message, when it could not.
// A failed rename is reported as "cannot write TARGET: why". Returns true when the target now
// holds what the writer wrote.
using PartFileWriter = std::function<bool(const std::string& part, std::string& message)>;
bool writeThroughPartFile(const std::string& target, const PartFileWriter& write,
                          std::string& message);

} // namespace strakel
