/*
 * Turns the text of a TOML study into a Study, checking each key, type, sign and name as it goes
 * and stopping at the first fault. Reader does the checking: each of its accessors either returns
 * the converted value or throws a StudyFault whose text already starts with "file:line:".
 * parseStudy catches that fault and turns it into false plus MESSAGE. readStudyTable sets the
 * mesh, problem and output first, then reads materials, supports, cases, combinations and
 * envelopes in that order. The order matters because case checks read the problem type,
 * combinations look up cases, and envelopes look up both cases and combinations.
 */
#include "exchange/study.h"

#include "exchange/mesh_import.h"
#include "model/store.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace strakel::exchange {
namespace {

// Thrown with one line of text; caught at readStudy's boundary.
struct StudyFault {
    // The whole message, already prefixed with file and line, ready to be handed out as it is.
    std::string text;
};

// Keys that the study names but whose loads and materials are not built yet: refused, never
// passed over.
const std::set<std::string> kNotYet = {"E1", "E2", "G12", "nu12", "angle", "E3", "nu13", "nu23"};

// Holds only the file name used in messages. Every failing path ends in fail(), which never
// returns, so callers use what an accessor returns without checking it again.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const toml::node& at, const std::string& what) const {
        fail(static_cast<int>(at.source().begin.line), what);
    }
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw StudyFault{file_ + ":" + std::to_string(line) + ": " + what};
    }

    // Refuses every key of TABLE (called TABLE_NAME) outside ALLOWED.
    void onlyKeys(const toml::table& table, const std::string& tableName,
                  std::initializer_list<const char*> allowed) const {
        // Stops at the first key that is not allowed, in the table's own iteration order, so only
        // one offending key is ever reported.
        for (auto&& [key, node] : table) {
            const std::string k(key.str());
            bool known = false;
            for (const char* a : allowed)
                known = known || k == a;
            if (known) continue;
            const int line = static_cast<int>(key.source().begin.line);
            // Reached only for keys outside ALLOWED, so a key listed in kNotYet gets the "not
            // available yet" message instead of "unknown key".
            if (kNotYet.count(k))
                fail(line, "\"" + k + "\" in " + tableName +
                               " is not available yet in this version of the program");
            fail(line, "unknown key \"" + k + "\" in " + tableName);
        }
    }

    std::string text(const toml::node& n, const std::string& what) const {
        // value_exact accepts only a TOML string. A number or boolean is refused rather than
        // converted.
        if (auto v = n.value_exact<std::string>()) return *v;
        fail(n, what + " must be a text in quotes");
    }
    double number(const toml::node& n, const std::string& what) const {
        // is_number accepts both TOML integers and floats; value<double> then converts an integer
        // such as 3 to 3.0.
        if (!n.is_number()) fail(n, what + " must be a number");
        const double v = *n.value<double>();
        // TOML can spell inf and nan, and both are refused here.
        if (!std::isfinite(v)) fail(n, what + " must be a finite number");
        return v;
    }
    double positive(const toml::node& n, const std::string& what) const {
        const double v = number(n, what);
        // Zero is refused as well as negatives.
        if (!(v > 0.0)) fail(n, what + " must be positive");
        return v;
    }
    std::array<double, 2> pair(const toml::node& n, const std::string& what) const {
        const toml::array* a = n.as_array();
        // Exactly two elements. Each element must then pass number(), and a fault there reports
        // the same WHAT.
        if (!a || a->size() != 2) fail(n, what + " must be two numbers in brackets, [x, y]");
        return {number(*a->get(0), what), number(*a->get(1), what)};
    }
    const toml::table& table(const toml::node& n, const std::string& what) const {
        const toml::table* t = n.as_table();
        if (!t) fail(n, what + " must be a table");
        return *t;
    }
    // A name that becomes part of a file name: letters, digits, '_' and '-'.
    void name(const toml::key& key, const std::string& what) const {
        const std::string k(key.str());
        // An empty key is refused. The cast to unsigned char keeps isalnum defined for bytes above
        // 127. Example: "steel-1" passes, "steel 1" fails at the space.
        bool ok = !k.empty();
        for (char c : k)
            ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-');
        if (!ok)
            fail(static_cast<int>(key.source().begin.line),
                 what + " \"" + k + "\" may hold only letters, digits, '_' and '-'");
    }
    const toml::node& need(const toml::table& t, const char* key, const std::string& tableName,
                           const toml::node& at) const {
        const toml::node* n = t.get(key);
        // A missing key has no node of its own, so the fault is reported at AT, the node of the
        // enclosing table.
        if (!n) fail(at, tableName + " lacks \"" + key + "\"");
        return *n;
    }

  private:
    std::string file_;
};

int lineOf(const toml::node& n) {
    return static_cast<int>(n.source().begin.line);
}

// Reads one [materials.NAME] table. groups must be a non-empty list of texts and E is always
// required. nu is required unless the material is for rods, and for rods it is refused. thickness,
// density and expansion are optional, and each sets its has flag only when given.
void readMaterial(const Reader& in, const toml::key& key, const toml::node& node, Study& s) {
    in.name(key, "the material");
    StudyMaterial m;
    m.name = std::string(key.str());
    m.line = static_cast<int>(key.source().begin.line);
    const std::string where = "[materials." + m.name + "]";
    const toml::table& t = in.table(node, where);
    in.onlyKeys(t, where, {"groups", "rods", "E", "nu", "thickness", "density", "expansion"});
    const toml::node& groups = in.need(t, "groups", where, node);
    const toml::array* list = groups.as_array();
    if (!list || list->empty())
        in.fail(groups, "\"groups\" in " + where + " must be a list of group names");
    for (const toml::node& g : *list)
        m.groups.push_back(in.text(g, "a group in " + where));
    if (const toml::node* r = t.get("rods")) {
        if (!r->is_boolean()) in.fail(*r, "\"rods\" in " + where + " must be true or false");
        // rods defaults to false, so leaving it out gives a continuum material that needs nu.
        m.rods = *r->value<bool>();
    }
    m.E = in.positive(in.need(t, "E", where, node), "\"E\" in " + where);
    if (m.rods) {
        if (const toml::node* nu = t.get("nu"))
            in.fail(*nu, "\"nu\" in " + where + " has no meaning for rods");
    } else {
        const toml::node& nu = in.need(t, "nu", where, node);
        m.nu = in.number(nu, "\"nu\" in " + where);
        // Both ends are open: 0.5 and -1 are refused, while 0.49 and -0.99 pass.
        if (!(m.nu > -1.0 && m.nu < 0.5))
            in.fail(nu, "\"nu\" in " + where + " must lie between -1 and 0.5");
    }
    if (const toml::node* th = t.get("thickness")) {
        m.thickness = in.positive(*th, "\"thickness\" in " + where);
        m.hasThickness = true;
    }
    if (const toml::node* d = t.get("density")) {
        m.density = in.number(*d, "\"density\" in " + where);
        // Written as !(>= 0) like the other sign checks. Zero density is accepted.
        if (!(m.density >= 0.0)) in.fail(*d, "\"density\" in " + where + " must not be negative");
        m.hasDensity = true;
    }
    if (const toml::node* a = t.get("expansion")) {
        // The array case is tested before number(), so a list gets the orthotropic message rather
        // than "must be a number".
        if (a->is_array())
            in.fail(*a, "\"expansion\" in " + where +
                            " along the material axes is not available yet in this version of "
                            "the program (orthotropic materials)");
        m.expansion = in.number(*a, "\"expansion\" in " + where);
        m.hasExpansion = true;
    }
    s.materials.push_back(std::move(m));
}

// Reads one [[supports]] entry, which is either an elastic support with spring only or a fixed one
// with fix and an optional displacement, never a mix of the two.
void readSupport(const Reader& in, const toml::node& node, Study& s) {
    const std::string where = "[[supports]]";
    const toml::table& t = in.table(node, where);
    in.onlyKeys(t, where, {"group", "fix", "displacement", "spring"});
    StudySupport sup;
    sup.line = lineOf(node);
    sup.group = in.text(in.need(t, "group", where, node), "\"group\" in " + where);
    if (const toml::node* k = t.get("spring")) {
        if (t.get("fix") || t.get("displacement"))
            in.fail(*k, "\"spring\" in " + where +
                            " is an elastic support: give it in a [[supports]] of its own, "
                            "without \"fix\" and \"displacement\"");
        const auto v = in.pair(*k, "\"spring\" in " + where);
        if (!(v[0] >= 0.0 && v[1] >= 0.0))
            in.fail(*k, "\"spring\" in " + where + " must not be negative");
        sup.hasSpring = true;
        sup.springX = v[0];
        sup.springY = v[1];
        // The spring case returns here, so fix is not required for it.
        s.supports.push_back(std::move(sup));
        return;
    }
    const toml::node& fix = in.need(t, "fix", where, node);
    const std::string f = in.text(fix, "\"fix\" in " + where);
    if (f != "x" && f != "y" && f != "xy")
        in.fail(fix, "\"fix\" in " + where + " must be \"x\", \"y\" or \"xy\"");
    // "x" gives x=true, y=false; "y" gives x=false, y=true; "xy" gives both true.
    sup.x = f != "y";
    sup.y = f != "x";
    if (const toml::node* d = t.get("displacement")) {
        const auto v = in.pair(*d, "\"displacement\" in " + where);
        sup.valueX = v[0];
        sup.valueY = v[1];
        // A prescribed displacement may only be non-zero in a fixed direction. Example: fix "x"
        // with displacement [0.1, 0] passes, while [0.1, 0.2] fails because y is free.
        if ((!sup.x && v[0] != 0.0) || (!sup.y && v[1] != 0.0))
            in.fail(*d,
                    "\"displacement\" in " + where + " moves a direction that \"fix\" leaves free");
    }
    s.supports.push_back(std::move(sup));
}

// Reads one [cases.NAME] table. Forces, pressures and settlements are optional lists of tables,
// while gravity, rotation and temperature are optional single entries. The axisymmetric checks use
// s.problemType, so readStudyTable must set the problem type before any case is read.
void readCase(const Reader& in, const toml::key& key, const toml::node& node, Study& s) {
    in.name(key, "the case");
    StudyCase c;
    c.name = std::string(key.str());
    c.line = static_cast<int>(key.source().begin.line);
    const std::string where = "[cases." + c.name + "]";
    const toml::table& t = in.table(node, where);
    in.onlyKeys(t, where,
                {"gravity", "forces", "pressures", "displacements", "rotation", "temperature",
                 "reference_temperature"});
    // Does nothing when KEY is absent. Otherwise each element must be a table, and EACH receives
    // it together with its node, for lines, and a label for messages.
    auto items = [&](const char* key, auto&& each) {
        const toml::node* n = t.get(key);
        if (!n) return;
        const toml::array* a = n->as_array();
        if (!a)
            in.fail(*n, std::string("\"") + key + "\" in " + where +
                            " must be a list of { ... } tables");
        for (const toml::node& item : *a) {
            const std::string inner = std::string("an entry of \"") + key + "\" in " + where;
            each(in.table(item, inner), item, inner);
        }
    };
    items("forces", [&](const toml::table& f, const toml::node& at, const std::string& inner) {
        in.onlyKeys(f, inner, {"group", "total"});
        StudyForce force;
        force.line = lineOf(at);
        force.group = in.text(in.need(f, "group", inner, at), "\"group\" of " + inner);
        const auto v = in.pair(in.need(f, "total", inner, at), "\"total\" of " + inner);
        force.fx = v[0];
        force.fy = v[1];
        c.forces.push_back(force);
    });
    items("pressures", [&](const toml::table& f, const toml::node& at, const std::string& inner) {
        in.onlyKeys(f, inner, {"group", "value", "gradient"});
        StudyPressure p;
        p.line = lineOf(at);
        p.group = in.text(in.need(f, "group", inner, at), "\"group\" of " + inner);
        p.value = in.number(in.need(f, "value", inner, at), "\"value\" of " + inner);
        if (const toml::node* g = f.get("gradient")) {
            const auto v = in.pair(*g, "\"gradient\" of " + inner);
            p.gradientX = v[0];
            p.gradientY = v[1];
        }
        c.pressures.push_back(p);
    });
    items("displacements",
          [&](const toml::table& f, const toml::node& at, const std::string& inner) {
              in.onlyKeys(f, inner, {"group", "value"});
              StudySettlement d;
              d.line = lineOf(at);
              d.group = in.text(in.need(f, "group", inner, at), "\"group\" of " + inner);
              const auto v = in.pair(in.need(f, "value", inner, at), "\"value\" of " + inner);
              d.valueX = v[0];
              d.valueY = v[1];
              c.settlements.push_back(d);
          });
    if (const toml::node* g = t.get("gravity")) {
        const auto v = in.pair(*g, "\"gravity\" in " + where);
        c.hasGravity = true;
        c.gravityX = v[0];
        c.gravityY = v[1];
        c.gravityLine = lineOf(*g);
        // Only an x component is refused; gravity along y is kept for axisymmetry.
        if (s.problemType == model::kAxisymmetric && v[0] != 0.0)
            in.fail(*g,
                    "\"gravity\" in " + where +
                        " has an x component; in axisymmetry gravity acts along the axis (y) only");
    }
    if (const toml::node* r = t.get("rotation")) {
        const std::string inner = "\"rotation\" in " + where;
        const toml::table& rt = in.table(*r, inner);
        in.onlyKeys(rt, inner, {"speed", "centre"});
        c.hasRotation = true;
        c.rotationLine = lineOf(*r);
        c.speed = in.number(in.need(rt, "speed", inner, *r), "\"speed\" of " + inner);
        if (const toml::node* ce = rt.get("centre")) {
            // Refused before the pair is parsed, so even a malformed centre gets the axisymmetry
            // message.
            if (s.problemType == model::kAxisymmetric)
                in.fail(*ce, "\"centre\" of " + inner +
                                 ": in axisymmetry the rotation is about the axis");
            const auto v = in.pair(*ce, "\"centre\" of " + inner);
            c.centreX = v[0];
            c.centreY = v[1];
        }
    }
    if (const toml::node* temperature = t.get("temperature")) {
        const std::string inner = "\"temperature\" in " + where;
        const toml::table& tt = in.table(*temperature, inner);
        c.temperatureLine = lineOf(*temperature);
        // The keys are surface group names, so onlyKeys is not applied here. Each value must be a
        // finite number.
        for (auto&& [group, value] : tt)
            c.temperatures.push_back(
                {std::string(group.str()),
                 in.number(value,
                           "the temperature of \"" + std::string(group.str()) + "\" in " + where)});
        if (c.temperatures.empty()) in.fail(*temperature, inner + " names no surface group");
    }
    if (const toml::node* r = t.get("reference_temperature")) {
        // Legal only when temperature produced at least one entry. This works regardless of the
        // keys' order in the file, because temperature is read first in code.
        if (c.temperatures.empty())
            in.fail(*r, "\"reference_temperature\" in " + where + " comes without \"temperature\"");
        c.referenceTemperature = in.number(*r, "\"reference_temperature\" in " + where);
    }
    s.cases.push_back(std::move(c));
}

// Checks the root keys, then reads the sections in an order where each lookup (isCase, the
// combination names) finds everything it needs already read. Finally it restores file order and
// refuses any group claimed by two materials.
void readStudyTable(const Reader& in, const toml::table& root, Study& s) {
    in.onlyKeys(root, "the study",
                {"mesh", "problem", "units", "output", "materials", "supports", "cases",
                 "combinations", "envelopes"});
    const toml::node* mesh = root.get("mesh");
    if (!mesh) in.fail(1, "the study names no \"mesh\"");
    s.mesh = in.text(*mesh, "\"mesh\"");
    if (s.mesh.empty()) in.fail(*mesh, "\"mesh\" is empty");
    if (const toml::node* p = root.get("problem")) {
        s.problemType = problemTypeNamed(in.text(*p, "\"problem\""));
        // problemTypeNamed gives 0 for a name it does not know. Without the key, Study's default
        // of 1 stays.
        if (s.problemType == 0)
            in.fail(*p, "\"problem\" must be \"stress\", \"strain\" or \"axisymmetric\"");
    }
    if (const toml::node* u = root.get("units")) s.units = in.text(*u, "\"units\"");
    if (const toml::node* o = root.get("output")) {
        s.output = in.text(*o, "\"output\"");
        const auto ext = std::filesystem::path(s.output).extension().string();
        // The comparison is case-sensitive, so "out.VTU" is refused.
        if (ext != ".vtu" && ext != ".csv") in.fail(*o, "\"output\" must end in .vtu or .csv");
    } else {
        // Example: the study "runs/a.toml" writes "a.vtu", which outputPath later places in
        // "runs".
        s.output = std::filesystem::path(s.file).stem().string() + ".vtu";
    }

    std::set<std::string> names; // cases, combinations and envelopes share the output names
    // insert reports false for a name already taken. Material names are not entered, so a material
    // may share a name with a case.
    auto unique = [&](const toml::key& key, const char* kind) {
        const std::string k(key.str());
        if (!names.insert(k).second)
            in.fail(static_cast<int>(key.source().begin.line),
                    std::string("the ") + kind + " \"" + k +
                        "\" has the name of another case, combination or envelope");
    };
    auto section = [&](const char* key) -> const toml::table* {
        const toml::node* n = root.get(key);
        if (!n) return nullptr;
        // Absent gives nullptr, while present but not a table fails.
        return &in.table(*n, std::string("\"") + key + "\"");
    };
    if (const toml::table* materials = section("materials"))
        for (auto&& [key, node] : *materials)
            readMaterial(in, key, node, s);
    // Checked after reading, so an empty [materials] table is refused too.
    if (s.materials.empty()) in.fail(1, "the study has no [materials.NAME] table");
    if (const toml::node* sup = root.get("supports")) {
        const toml::array* list = sup->as_array();
        // Entries are read in array order, which already follows the file, so supports need no
        // later sorting.
        if (!list) in.fail(*sup, "\"supports\" must be given as [[supports]] tables");
        for (const toml::node& n : *list)
            readSupport(in, n, s);
    }
    if (const toml::table* cases = section("cases"))
        for (auto&& [key, node] : *cases) {
            // Each name is checked for uniqueness before its table is read, so a duplicate is
            // reported at its key.
            unique(key, "case");
            readCase(in, key, node, s);
        }
    if (s.cases.empty()) in.fail(1, "the study has no [cases.NAME] table");
    auto isCase = [&](const std::string& n) {
        for (const StudyCase& c : s.cases)
            if (c.name == n) return true;
        return false;
    };
    if (const toml::table* combinations = section("combinations"))
        for (auto&& [key, node] : *combinations) {
            in.name(key, "the combination");
            unique(key, "combination");
            StudyCombination c;
            c.name = std::string(key.str());
            c.line = static_cast<int>(key.source().begin.line);
            const std::string where = "[combinations." + c.name + "]";
            const toml::table& t = in.table(node, where);
            std::vector<int> factorLines;
            // The keys are case names, so onlyKeys does not apply. Every key must name a case
            // already read, and the value is its factor.
            for (auto&& [caseKey, factor] : t) {
                const std::string name(caseKey.str());
                const int line = static_cast<int>(caseKey.source().begin.line);
                if (!isCase(name))
                    in.fail(line, "\"" + name + "\" in " + where + " is no case of the study");
                c.factors.push_back(
                    {name, in.number(factor, "the factor of \"" + name + "\" in " + where)});
                factorLines.push_back(line);
            }
            // Reported at the combination's own key, since no factor line exists.
            if (c.factors.empty()) in.fail(c.line, where + " combines no case");
            std::vector<std::size_t> order(c.factors.size());
            for (std::size_t k = 0; k < order.size(); ++k)
                order[k] = k;
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return factorLines[a] < factorLines[b];
            });
            std::vector<std::pair<std::string, double>> sorted;
            for (std::size_t k : order)
                sorted.push_back(c.factors[k]);
            c.factors = std::move(sorted);
            s.combinations.push_back(std::move(c));
        }
    if (const toml::table* envelopes = section("envelopes"))
        for (auto&& [key, node] : *envelopes) {
            in.name(key, "the envelope");
            unique(key, "envelope");
            StudyEnvelope e;
            e.name = std::string(key.str());
            e.line = static_cast<int>(key.source().begin.line);
            const std::string where = "[envelopes." + e.name + "]";
            const toml::table& t = in.table(node, where);
            in.onlyKeys(t, where, {"of"});
            const toml::node& of = in.need(t, "of", where, node);
            const toml::array* list = of.as_array();
            if (!list || list->empty())
                in.fail(of, "\"of\" in " + where + " must be a list of names");
            for (const toml::node& item : *list) {
                const std::string n = in.text(item, "a name in \"of\" of " + where);
                // Combinations are all read by now, so an envelope may name any case or
                // combination, but not another envelope. Repeated names in "of" are kept.
                bool known = isCase(n);
                for (const StudyCombination& c : s.combinations)
                    known = known || c.name == n;
                if (!known)
                    in.fail(item, "\"" + n + "\" in " + where +
                                      " is no case or combination of the study");
                e.of.push_back(n);
            }
            s.envelopes.push_back(std::move(e));
        }
    // TOML keeps a table's keys sorted; the study keeps them in the order of the file.
    auto byLine = [](auto& list) {
        // The sort is stable, so equal lines keep their current order.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.line < b.line; });
    };
    byLine(s.materials);
    byLine(s.cases);
    byLine(s.combinations);
    byLine(s.envelopes);
    // A key of the root that sets a name twice is refused by TOML itself; a group that two
    // materials claim is refused here.
    std::set<std::string> claimed;
    // Runs after sorting, so the fault names the later material in the file.
    for (const StudyMaterial& m : s.materials)
        for (const std::string& g : m.groups)
            if (!claimed.insert(g).second)
                in.fail(m.line, "[materials." + m.name + "] claims group \"" + g +
                                    "\", which another material has already");
}

} // namespace

// If mesh is an absolute path, std::filesystem's operator/ drops folder and the mesh path stays
// absolute.
std::string Study::meshPath() const {
    return (std::filesystem::path(folder) / mesh).string();
}

std::string Study::outputPath() const {
    return (std::filesystem::path(folder) / output).string();
}

bool parseStudy(const std::string& text, const std::string& path, Study& study,
                std::string& message) {
    // The study is reset before parsing. On failure it keeps whatever was read up to the fault.
    study = Study{};
    study.file = path;
    const auto parent = std::filesystem::path(path).parent_path();
    // Example: "a.toml" gives folder ".", while "runs/a.toml" gives "runs".
    study.folder = parent.empty() ? "." : parent.string();
    const Reader in(path);
    try {
        toml::table root;
        try {
            // The inner catch turns a TOML syntax error into a StudyFault with the same
            // "file:line:" form, so a single outer catch handles every failure.
            root = toml::parse(text, path);
        } catch (const toml::parse_error& e) {
            throw StudyFault{path + ":" + std::to_string(e.source().begin.line) +
                             ": not a TOML file: " + std::string(e.description())};
        }
        readStudyTable(in, root, study);
    } catch (const StudyFault& f) {
        message = f.text;
        return false;
    }
    return true;
}

bool readStudy(const std::string& path, Study& study, std::string& message) {
    // Opened in binary mode so the bytes reach the parser unchanged. The whole file is read into
    // memory before parsing.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = "cannot read the study " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseStudy(text.str(), path, study, message);
}

} // namespace strakel::exchange
