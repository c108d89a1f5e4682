#pragma once
// A study file (TOML): a mesh, its materials and supports, and named load cases, combinations
// and envelopes, for the solver of big meshes. readStudy() takes the file apart and checks
// every key, type and sign; the groups are checked against the mesh when the loads are made
// (study_loads.h).
#include <string>
#include <utility>
#include <vector>

namespace strakel::exchange {

struct StudyMaterial {
    std::string name;
    std::vector<std::string> groups;
    bool rods = false;
    double E = 0.0, nu = 0.0;
    double thickness = 0.0; // the area of rods
    bool hasThickness = false;
    double density = 0.0;
    bool hasDensity = false;
    double expansion = 0.0; // thermal strain per degree
    bool hasExpansion = false;
    int line = 0;
};

struct StudySupport {
    std::string group;
    bool x = false, y = false;
    double valueX = 0.0, valueY = 0.0; // the prescribed displacement
    bool hasSpring = false;            // an elastic support in place of fix
    double springX = 0.0, springY = 0.0;
    int line = 0;
};

struct StudyForce {
    std::string group;
    double fx = 0.0, fy = 0.0; // the total over the group
    int line = 0;
};

// p = value + gradientX x + gradientY y, positive pushing into the body.
struct StudyPressure {
    std::string group;
    double value = 0.0, gradientX = 0.0, gradientY = 0.0;
    int line = 0;
};

struct StudySettlement {
    std::string group;
    double valueX = 0.0, valueY = 0.0;
    int line = 0;
};

struct StudyCase {
    std::string name;
    std::vector<StudyForce> forces;
    std::vector<StudyPressure> pressures;
    std::vector<StudySettlement> settlements;
    bool hasGravity = false;
    double gravityX = 0.0, gravityY = 0.0;
    int gravityLine = 0;
    bool hasRotation = false;
    double speed = 0.0, centreX = 0.0, centreY = 0.0; // rad per time unit
    int rotationLine = 0;
    std::vector<std::pair<std::string, double>> temperatures; // surface group, temperature
    double referenceTemperature = 0.0;
    int temperatureLine = 0;
    int line = 0;
};

struct StudyCombination {
    std::string name;
    std::vector<std::pair<std::string, double>> factors; // case name, factor
    int line = 0;
};

struct StudyEnvelope {
    std::string name;
    std::vector<std::string> of; // cases and combinations
    int line = 0;
};

struct Study {
    std::string file;   // the study file as given, for messages
    std::string folder; // the folder that paths in the study are relative to
    std::string mesh;   // as the study has it, relative to folder
    int problemType = 1;
    std::string units;
    std::string output; // as the study has it (or the study's name with .vtu)
    std::vector<StudyMaterial> materials;
    std::vector<StudySupport> supports;
    std::vector<StudyCase> cases;
    std::vector<StudyCombination> combinations;
    std::vector<StudyEnvelope> envelopes;

    // The mesh and output paths as the process sees them.
    std::string meshPath() const;
    std::string outputPath() const;
};

// Reads and checks a study; false with one line naming the file, the line, the key and its
// table in MESSAGE when the file cannot be read, is not TOML, or holds a key, type, sign or
// name the study cannot take.
bool readStudy(const std::string& path, Study& study, std::string& message);
bool parseStudy(const std::string& text, const std::string& path, Study& study,
                std::string& message);

} // namespace strakel::exchange
