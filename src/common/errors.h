#pragma once
// The few conditions that would end the whole program end only the command that met them:
// they throw CommandStop with the message, after the listing lines are written, and the
// command boundary (the window's menu handler, the batch tool's main) catches it.
#include <stdexcept>
#include <string>

namespace strakel {

struct CommandStop : std::runtime_error {
    explicit CommandStop(const std::string& message) : std::runtime_error(message) {}
};

} // namespace strakel
