/* The floor of a tolvane-calc run: a C program that prints one line. */
#include <stdio.h>

int main(void) { return puts("dBm    -> 24.0  dBm") < 0 ? 1 : 0; }
