#pragma once
// A graphics library whose output unit 6 is a string, for the terminal and plotter streams.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "graphics/gsl.h"
#include "graphics/plotter_stream.h"
#include "graphics/stream_devices.h"
#include "graphics/terminal_extended.h"
#include "graphics/terminal_stream.h"

namespace strakel::graphics {

class StreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGraphicsRecords();
        bindOutputUnit(6, &out);
    }
    void TearDown() override {
        bindOutputUnit(6, nullptr);
        bindInputUnit(5, nullptr);
        resetGraphicsRecords();
    }
    // The bytes queued for a terminal and not yet written.
    static std::vector<int> queued() {
        std::vector<int> b;
        for (int i = 1; i <= GSLDAT.IQNWRD; ++i)
            b.push_back(GSLDAT.IQBUFF(i));
        return b;
    }
    static void clearQueue() { GSLDAT.IQNWRD = 0; }
    // The records written so far, one per line.
    std::vector<std::string> records() const {
        std::vector<std::string> r;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            r.push_back(line);
        return r;
    }

    std::ostringstream out;
};

} // namespace strakel::graphics
