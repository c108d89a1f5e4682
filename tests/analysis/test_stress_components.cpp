// The table of stress components: every averaged row is read by exactly one component, and the
// files name every component once, for each problem type.
#include "analysis/stress_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace strakel::analysis {
namespace {

TEST(StressComponents, EachProblemTypeReadsEveryRowOnceAndNamesEveryComponentOnce) {
    struct Case {
        int problemType;
        std::set<int> rows; // the averaged rows its components read
    };
    for (const Case& c : {Case{model::kPlaneStress, {1, 2, 3, 5, 6, 7, 8, 9}},
                          Case{model::kPlaneStrain, {1, 2, 3, 5, 6, 7, 8, 9}},
                          Case{model::kAxisymmetric, {1, 2, 3, 4, 5, 6, 7, 8, 9}}}) {
        SCOPED_TRACE(c.problemType);
        std::multiset<int> rows;
        std::set<std::string> captions, fileNames;
        for (const StressComponent& s : kStressComponents) {
            if (const int row = componentRow(s.number, c.problemType); row != 0) rows.insert(row);
            captions.insert(std::string(componentCaption(s.number, c.problemType)));
            fileNames.insert(std::string(componentFileName(s.number, c.problemType)));
        }
        EXPECT_EQ(std::set<int>(rows.begin(), rows.end()), c.rows);
        EXPECT_EQ(rows.size(), c.rows.size());
        EXPECT_EQ(captions.size(), kStressComponents.size());
        EXPECT_EQ(fileNames.size(), kStressComponents.size());
    }
    std::array<int, 9> order = kFileOrder;
    std::sort(order.begin(), order.end());
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_EQ(order[k], kStressComponents[k].number);
    EXPECT_EQ(componentRow(kMaxShearComponent, model::kPlaneStress), kMaxShearRow);
}

} // namespace
} // namespace strakel::analysis
