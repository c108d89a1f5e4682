// The values written at the load arrows of the report's model picture: one for each loaded
// freedom, the later of two rows on one freedom, and none where a label would meet another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/load_labels.h"
#include "display/model_view.h"
#include "display_fixture.h"

namespace strakel::display {
namespace {

class LoadLabelsTest : public testing::DisplayTest {
  protected:
    void load(int node, int direction, double value) {
        const int i = ++model::DATA2.NCONT(model::TOTLOD);
        model::DATA1.NDLD(i, 1) = node;
        model::DATA1.NDLD(i, 2) = direction;
        model::DATA1.PTLD(i) = value;
    }
    // A row of N nodes, SPACING apart.
    void row(int n, double spacing) {
        for (int k = 0; k < n; ++k)
            addNode(spacing * k, 0.0);
    }
    int labels() {
        int n = 0;
        record([&] { n = drawLoadValues(); });
        return n;
    }
};

TEST_F(LoadLabelsTest, EachLoadedFreedomGetsOneLabelWhereItFits) {
    struct Case {
        const char* name;
        int nodes;
        double spacing;
        std::vector<std::vector<double>> loads; // node, direction, value
        int written;
    } cases[] = {
        {"one load", 2, 10.0, {{2, 2, -10.0}}, 1},
        {"both directions of a node", 2, 10.0, {{2, 1, 5.0}, {2, 2, -10.0}}, 2},
        {"two rows on one freedom", 2, 10.0, {{2, 2, -10.0}, {2, 2, -20.0}}, 1},
        {"a zero load", 2, 10.0, {{2, 2, 0.0}}, 0},
        {"loads too close to label", model::kMaxLoads, 0.01, {}, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        row(c.nodes, c.spacing);
        if (c.loads.empty())
            for (int k = 1; k <= c.nodes; ++k)
                c.loads.push_back({static_cast<double>(k), 2.0, -1234.5});
        for (const auto& l : c.loads)
            load(static_cast<int>(l[0]), static_cast<int>(l[1]), l[2]);
        fitAndDraw();
        const int n = labels();
        if (std::string(c.name) == "loads too close to label") {
            EXPECT_GE(n, 1);
            EXPECT_LT(n, c.nodes) << "labels that would meet are left out";
        } else {
            EXPECT_EQ(n, c.written);
        }
    }
}

} // namespace
} // namespace strakel::display
