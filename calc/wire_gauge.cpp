/*
 * Computes a wire gauge's diameter; gauge 36 gives 0.127 mm.
 */
#include "wire_gauge.h"

#include <cmath>

double AwgDiameterMm(int gauge) {
    double mm = 0.127 * std::pow(92.0, (36 - gauge) / 39.0);
    return std::round(mm * 1000) / 1000;
}
