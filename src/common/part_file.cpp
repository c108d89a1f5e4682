/*
 * Carries out the part-file scheme: the writer fills TARGET.part, and the part replaces the target
 * only after the writer succeeded.
 */
#include "common/part_file.h"

#include <filesystem>
#include <system_error>

namespace strakel {

bool writeThroughPartFile(const std::string& target, const PartFileWriter& write,
                          std::string& message) {
    namespace fs = std::filesystem;
    const std::string part = target + ".part";
    std::error_code ec;
    if (!write(part, message)) {
        fs::remove(part, ec);
        return false;
    }
    // A failed rename removes the part file and gives its own message.
    fs::rename(part, target, ec);
    if (ec) {
        message = "cannot write " + target + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

} // namespace strakel
