/* The bare-copper diameter of an American Wire Gauge number, by the
   gauge's definition: 0.127 mm at gauge 36, and 39 steps to each factor of
   92 in diameter, d = 0.127 mm x 92 ^ ((36 - n) / 39). */
#pragma once

// In millimetres, rounded to 0.001 mm as the standard's tables give it.
double AwgDiameterMm(int gauge);
