/*
 * Runs gmsh as a child process and writes the size field a remeshing gives it. meshGeometry builds
 * the argument list and hands it to run, which spawns gmsh with its output in a log beside the
 * mesh and polls until it ends or the time is up; the outcome becomes a message, and the log is
 * removed on every path once read. writeSizeField writes one scalar triangle or quadrangle per
 * continuum element, a file that meshGeometry then takes as SIZE_FIELD.
 */
#include "exchange/gmsh_driver.h"

#include "model/store.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process environment, passed unchanged to gmsh.
extern char** environ;

namespace strakel::exchange {
namespace {

// Both are negative and differ from -1, and WEXITSTATUS only gives 0 to 255, so no exit status can
// be taken for them.
constexpr int kNotStarted = -2, kTimedOut = -3;

// Runs ARGS (ARGS[0] looked up on the search path) with its output in LOG; its exit status,
// kNotStarted when it could not be started (CAUSE says why), kTimedOut when it was stopped
// after TIMEOUT seconds, or -1 when it did not end normally.
int run(const std::vector<std::string>& args, const std::string& log, double timeoutSeconds,
        int& cause) {
    // posix_spawnp takes a null-terminated array of char*; the pointers point into ARGS, which
    // lives through the call.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in order: the log becomes standard output, truncated each run, then
    // standard error is made a copy of it, so both streams land in one file; standard input reads
    // /dev/null, so gmsh never waits for input.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than setting errno, and that number becomes
    // CAUSE.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        cause = started;
        return kNotStarted;
    }
    // Polled, so that a gmsh that never returns is stopped rather than waited for.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeoutSeconds));
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child runs; an interrupted wait is retried, any other error
        // gives -1.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (ended < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            // SIGKILL cannot be caught; the blocking wait after it reaps the child so no zombie is
            // left.
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return kTimedOut;
        }
        // The 20 ms poll bounds how late an ended gmsh is noticed and how far past the deadline it
        // is stopped.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string lastLines(const std::string& path, int count) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("Error") != std::string::npos || line.find("error") != std::string::npos)
            lines.push_back(line);
    std::string text;
    for (std::size_t k = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0;
         k < lines.size(); ++k)
        text += "\n  " + lines[k];
    return text;
}

} // namespace

bool meshGeometry(const std::string& geo, const std::string& msh, const std::string& sizeField,
                  std::string& message, double timeoutSeconds) {
    std::vector<std::string> args = {"gmsh", geo, "-2", "-format", "msh41", "-o", msh, "-v", "3"};
    // The point, boundary and curvature size sources are set to 0 so the background field alone
    // sets sizes.
    if (!sizeField.empty())
        for (const char* a : {"-bgm", sizeField.c_str(), "-setnumber", "Mesh.MeshSizeFromPoints",
                              "0", "-setnumber", "Mesh.MeshSizeExtendFromBoundary", "0",
                              "-setnumber", "Mesh.MeshSizeFromCurvature", "0"})
            args.emplace_back(a);
    const std::string log = msh + ".log";
    int cause = 0;
    const int status = run(args, log, timeoutSeconds, cause);
    if (status == kNotStarted) {
        std::remove(log.c_str());
        message = cause == ENOENT ? "gmsh is not on the search path (PATH); install gmsh or "
                                    "give the mesh (.msh) instead of the geometry"
                                  : "cannot run gmsh: " + std::string(std::strerror(cause));
        return false;
    }
    if (status == kTimedOut) {
        std::remove(log.c_str());
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", timeoutSeconds);
        message = "gmsh had not meshed " + geo + " after " + seconds +
                  " s and was stopped (--gmsh-timeout sets the limit)";
        return false;
    }
    // A zero exit without a readable mesh file is still a failure.
    if (status != 0 || access(msh.c_str(), R_OK) != 0) {
        message = "gmsh could not mesh " + geo + lastLines(log, 5);
        std::remove(log.c_str());
        return false;
    }
    std::remove(log.c_str());
    return true;
}

bool writeSizeField(const std::string& path, const analysis::BigModel& m,
                    const std::vector<double>& sizes, std::string& message) {
    std::ofstream out(path, std::ios::trunc);
    out.precision(9);
    out << "View \"size\" {\n";
    for (int e = 0; e < m.elements(); ++e) {
        const auto ue = static_cast<std::size_t>(e);
        const int type = m.elementType[ue];
        // Only three- and four-corner types are written; any other type, such as a rod, is
        // skipped.
        const int corners = type == model::kTri3Type || type == model::kTri6Type     ? 3
                            : type == model::kQuad4Type || type == model::kQuad8Type ? 4
                                                                                     : 0;
        if (corners == 0) continue;
        const bool quadratic = type == model::kTri6Type || type == model::kQuad8Type;
        const int* n = &m.elementNodes.nodes[static_cast<std::size_t>(m.elementNodes.offsets[ue])];
        out << (corners == 3 ? "ST(" : "SQ(");
        for (int k = 0; k < corners; ++k) {
            // In the quadratic types every second node, 0, 2, 4 (and 6), is taken as a corner.
            const auto node = static_cast<std::size_t>(n[quadratic ? 2 * k : k]);
            out << (k > 0 ? "," : "") << m.x[node] << ',' << m.y[node] << ",0";
        }
        out << "){";
        for (int k = 0; k < corners; ++k)
            out << (k > 0 ? "," : "") << sizes[ue];
        out << "};\n";
    }
    out << "};\n";
    out.flush();
    // The stream's state after the flush shows whether the open or any write failed.
    if (!out) {
        message = "cannot write the size field " + path;
        return false;
    }
    return true;
}

} // namespace strakel::exchange
