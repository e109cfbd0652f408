#include "calc/wire_gauge.h"

#include <gtest/gtest.h>

namespace {

struct Gauge {
    int awg;
    double mm;  // the diameter the standard's table of solid round wire gives
};

// Every gauge the Spoolsmith and the VFO results list, and gauge 36, where
// the definition starts (0.005 inch).
const Gauge kGauges[] = {{18, 1.024}, {20, 0.812}, {22, 0.644}, {24, 0.511},
                         {26, 0.405}, {28, 0.321}, {30, 0.255}, {36, 0.127}};

TEST(WireGauge, DiametersAreTheStandardsToTheThousandthOfAMillimetre) {
    for (const Gauge& g : kGauges) EXPECT_DOUBLE_EQ(AwgDiameterMm(g.awg), g.mm) << "AWG " << g.awg;
}

}  // namespace
