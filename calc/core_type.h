/* A toroid core's designation, such as "T50-2": the record both core tables
   (the coil calculator's twelve, the VFO designer's six) are made of. */
#pragma once

struct CORETYPE {
    char coreT[6];
};
