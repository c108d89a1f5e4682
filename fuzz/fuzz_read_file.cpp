// READ_FILE on arbitrary files, then SAVE_FILE and READ_FILE again: every read must leave the
// store within its tables, and a saved model must read back with the same counters, element
// rows, restraint and load rows and names (reals carry only their written precision).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"

using namespace strakel;
using namespace strakel::model;

namespace {

// The parts of the store that a save and a read must reproduce exactly.
struct Snapshot {
    // Indexed by the counter selectors themselves, so each of TOTCON, TOTELS, TOTLOD, TOTNOD,
    // TOTMAT and TOTSIZ must be below 12; only those six slots are ever filled and compared.
    std::array<int, 12> counts{};
    int NCOORD = 0, IPROB_TYPE = 0;
    // Whole tables are copied, but expectSameAsStore compares only the rows and columns in use, so
    // stale entries beyond the counts never matter.
    Table<int, kMaxElements, 12> ELDAT;
    Table<int, kMaxRestraints, 3> NDCN;
    Table<int, kMaxRestraints, 3> NDLD;
    Table<Name, kMaxMaterials> MAT_NAME;
    Table<Name, kMaxProperties> PHY_NAME;
    Table<Name, kMaxSystems> COOR_NAME;
    Table<int, kMaxSystems> ICOORD_TYPE;

    // Copies the store as the first read left it; every field that expectSameAsStore compares is
    // overwritten here, so a reused snapshot carries nothing over from an earlier input.
    void take() {
        for (int s : {TOTCON, TOTELS, TOTLOD, TOTNOD, TOTMAT, TOTSIZ})
            counts[static_cast<std::size_t>(s)] = DATA2.NCONT(s);
        NCOORD = DATA4.NCOORD;
        IPROB_TYPE = DATA1.IPROB_TYPE;
        ELDAT = DATA1.ELDAT;
        NDCN = DATA1.NDCN;
        NDLD = DATA1.NDLD;
        MAT_NAME = DATA3.MAT_NAME;
        PHY_NAME = DATA3.PHY_NAME;
        COOR_NAME = DATA3.COOR_NAME;
        ICOORD_TYPE = DATA4.ICOORD_TYPE;
    }
    void expectSameAsStore() const {
        for (int s : {TOTCON, TOTELS, TOTLOD, TOTNOD, TOTMAT, TOTSIZ})
            fuzz::require(counts[static_cast<std::size_t>(s)] == DATA2.NCONT(s),
                          "a saved model reads back with its counters");
        fuzz::require(NCOORD == DATA4.NCOORD, "a saved model keeps its coordinate systems");
        fuzz::require(IPROB_TYPE == DATA1.IPROB_TYPE, "a saved model keeps its problem type");
        // An element row is compared up to column 3 + nodpelOf of its type, so node columns beyond
        // its node count are left out.
        for (int e = 1; e <= DATA2.NCONT(TOTELS); ++e)
            for (int j = 1; j <= 3 + nodpelOf(ELDAT(e, 1)); ++j)
                fuzz::require(ELDAT(e, j) == DATA1.ELDAT(e, j), "a saved element reads back");
        // Restraint and load rows are compared in their first two columns only; the third column
        // is not checked.
        for (int k = 1; k <= DATA2.NCONT(TOTCON); ++k)
            fuzz::require(NDCN(k, 1) == DATA1.NDCN(k, 1) && NDCN(k, 2) == DATA1.NDCN(k, 2),
                          "a saved restraint reads back");
        for (int k = 1; k <= DATA2.NCONT(TOTLOD); ++k)
            fuzz::require(NDLD(k, 1) == DATA1.NDLD(k, 1) && NDLD(k, 2) == DATA1.NDLD(k, 2),
                          "a saved load reads back");
        for (int k = 1; k <= DATA2.NCONT(TOTMAT); ++k)
            fuzz::require(MAT_NAME(k) == DATA3.MAT_NAME(k), "a saved material name reads back");
        for (int k = 1; k <= DATA2.NCONT(TOTSIZ); ++k)
            fuzz::require(PHY_NAME(k) == DATA3.PHY_NAME(k), "a saved property name reads back");
        for (int k = 1; k <= DATA4.NCOORD; ++k)
            fuzz::require(COOR_NAME(k) == DATA3.COOR_NAME(k) &&
                              ICOORD_TYPE(k) == DATA4.ICOORD_TYPE(k),
                          "a saved coordinate system reads back");
    }
};

} // namespace

// Any read result other than 1 counts as a failed read, and checkStore has already run, so even a
// refused file must leave the store within its tables; only a successful read goes on to the save
// and the second read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string message;
    const int read = fuzz::readBytes(data, size, &message);
    fuzz::checkStore();
    if (read != 1) {
        fuzz::require(!message.empty(), "a failed read says why");
        return 0;
    }
    // Holds several full tables, so it is made once on the heap and reused by every input rather
    // than built per call.
    static auto before = std::make_unique<Snapshot>();
    before->take();
    const std::string saved = fuzz::scratchName("fuzz_saved");
    FILES.STORE_FILE = saved;
    fuzz::require(SAVE_FILE(&message) == 1, "the model saves");
    // Set again before the read so that the second read takes the same scratch file, whatever the
    // save left in STORE_FILE.
    FILES.STORE_FILE = saved;
    fuzz::require(READ_FILE(&message) == 1, "a saved model reads");
    fuzz::checkStore();
    before->expectSameAsStore();
    return 0;
}
