#pragma once
// The files of a study beyond one case's results: envelopes (the largest and smallest of every
// output field over some results, with the result that governs each) and a ParaView collection
// of the study's grids.
#include "exchange/vtu_appended.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace strakel::exchange {

// Every real array of the grids, component by component: NAME_max and NAME_min, and the
// position (from 1, in the order added) of the grid that gives each, as NAME_max_case and
// NAME_min_case. Whole-number arrays (node and element numbers, rows) are kept from the first.
class VtuEnvelope {
  public:
    void add(const VtuGrid& member);
    VtuGrid grid() const;

  private:
    void fold(const std::vector<VtuArray>& arrays, std::vector<VtuArray>& max,
              std::vector<VtuArray>& min, std::vector<VtuArray>& maxCase,
              std::vector<VtuArray>& minCase);
    int count_ = 0;
    VtuGrid first_;
    std::vector<VtuArray> pointMax_, pointMin_, pointMaxCase_, pointMinCase_;
    std::vector<VtuArray> cellMax_, cellMin_, cellMaxCase_, cellMinCase_;
};

// The same for CSV tables of the nodes: the node and its coordinates, then for every other
// column NAME_max, NAME_min, NAME_max_case and NAME_min_case.
class CsvEnvelope {
  public:
    // False when the table's columns or rows differ from the first's.
    bool add(const std::string& csv);
    void write(std::ostream& out) const;

  private:
    int count_ = 0;
    std::vector<std::string> names_;
    std::vector<std::vector<double>> max_, min_; // row, column
    std::vector<std::vector<int>> maxCase_, minCase_;
    std::vector<std::vector<std::string>> key_; // the node and its coordinates as written
};

// A ParaView collection (.pvd) of FILES (name, file name relative to the collection), one step
// each in the order given.
void writePvd(std::ostream& out, const std::vector<std::pair<std::string, std::string>>& files);

} // namespace strakel::exchange
