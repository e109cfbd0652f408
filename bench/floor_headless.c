/* The floor of a headless start: a C program that fills one 640 x 480
   frame and writes it out, the least a headless run of ours must do. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    enum { width = 640, height = 480 };
    const size_t count = (size_t)width * height;
    uint32_t* frame = malloc(count * sizeof *frame);
    if (!frame) return 1;
    for (size_t i = 0; i < count; ++i) frame[i] = 0x008080u;
    const size_t written = fwrite(frame, sizeof *frame, count, stdout);
    free(frame);
    return written == count ? 0 : 1;
}
